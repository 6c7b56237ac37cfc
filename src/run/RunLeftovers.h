// Clearing what an encoding run leaves beside its outputs once it has collected.
#pragma once

#include <vector>

#include "common/PathStyle.h"
#include "run/EncodeJob.h"
#include "run/RunFileSystem.h"

namespace corvelle {

// For every job not delivered (`delivered` by position; shorter or empty means none was):
// removes the hidden files under which an encoder that was killed left its output unfinished
// (PartialOutputName beside TempOutputPath; none that a writer still locks), and with
// `removeTemporaryOutputs` the finished temporary output itself (a run stopped before its
// collection delivers nothing). Then removes every job's reservation. Lists the output folder
// once at most.
void ClearRunLeftovers(const std::vector<EncodeJob>& jobs, const std::vector<bool>& delivered,
                       bool removeTemporaryOutputs, const RunFileSystem& files,
                       PathStyle style = kNativePathStyle);

// Removes what crashed runs left in an output folder: reservations whose process no longer
// runs, and partial files whose encoder no longer runs and that nobody locks. Lists the folder
// once; a run calls it before it plans.
void ClearStaleLeftovers(const std::string& folder, const RunFileSystem& files,
                         PathStyle style = kNativePathStyle);

}  // namespace corvelle
