// Encoding many sources at once: one worker thread per available core.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "EncodeFile.h"
#include "EncodeSettings.h"

namespace corvelle {

// The cores this process may run on (its CPU affinity), at least 1.
unsigned AvailableCores();
// Workers for `jobs` sources: the available cores, capped by BLADEENC_WORKERS when it holds a
// positive number, and never more than the sources.
unsigned WorkerCount(std::size_t jobs);

// Encodes every job; each worker takes the next job in list order. onDone runs (serialised)
// as each job ends; after a cancel no further job is started. Returns the outcomes in job order.
std::vector<EncodeOutcome> EncodeInParallel(const std::vector<FileEncodeTask>& jobs, const EncodeSettings& settings,
                                            unsigned workers,
                                            const std::function<void(std::size_t, const EncodeOutcome&)>& onDone);

// For each job, the earlier job that writes the same file (which this one would overwrite while
// it is still being written), or nullopt.
std::vector<std::optional<std::size_t>> EarlierJobWithSameOutput(const std::vector<FileEncodeTask>& jobs);

}  // namespace corvelle
