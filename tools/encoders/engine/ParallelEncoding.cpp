// The worker pool behind BladeEnc's many sources.
#include "ParallelEncoding.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "ArgumentWords.h"
#include "CancelSignals.h"

namespace corvelle {

// Sizes a pool of threads and runs a list of encodes on it, with the calling thread as one of the
// workers. The workers share one atomic index, which hands each job to a single worker, and one
// mutex, which keeps the callbacks from overlapping. Outcomes go into slots allocated beforehand,
// so threads write to different elements without a lock. A separate pass over the same list finds
// outputs that resolve to one path; the pool itself does not look for them.
unsigned AvailableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

unsigned WorkerCount(std::size_t jobs) {
    unsigned workers = AvailableCores();
    if (const char* cap = std::getenv("BLADEENC_WORKERS")) {
        const auto value = ParseWholeNumber(cap);
        // The variable can only lower the count. Limiting it to 4096 first keeps a huge value from
        // wrapping in the cast to unsigned.
        if (value && *value > 0) workers = std::min<unsigned>(workers, static_cast<unsigned>(std::min(*value, 4096L)));
    }
    return static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(workers, jobs)));
}

std::vector<EncodeOutcome> EncodeInParallel(const std::vector<FileEncodeTask>& jobs, const EncodeSettings& settings,
                                            unsigned workers,
                                            const std::function<void(std::size_t, const EncodeOutcome&)>& onDone) {
    std::vector<EncodeOutcome> outcomes(jobs.size());
    std::atomic<std::size_t> next{0};
    std::mutex reporting;
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            // After a cancel the sources not yet started are left alone.
            if (CancelRequested()) break;
            outcomes[i] = EncodeFile(jobs[i], settings);
            std::lock_guard<std::mutex> hold(reporting);
            if (onDone) onDone(i, outcomes[i]);
        }
    };
    std::vector<std::thread> threads;
    // Counting starts at 1 because the caller runs the same loop below: 4 workers mean 3 new
    // threads, 1 means none.
    for (unsigned w = 1; w < workers; ++w) threads.emplace_back(work);
    work();
    for (auto& thread : threads) thread.join();
    return outcomes;
}

std::vector<std::optional<std::size_t>> EarlierJobWithSameOutput(const std::vector<FileEncodeTask>& jobs) {
    std::vector<std::optional<std::size_t>> earlier(jobs.size());
    std::map<std::string, std::size_t> firstWriter;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        std::error_code error;
        std::filesystem::path target = std::filesystem::weakly_canonical(jobs[i].output, error);
        if (error) target = std::filesystem::absolute(jobs[i].output, error).lexically_normal();
        // emplace leaves an existing entry alone, so if jobs 0, 2 and 5 share a target, both 2 and
        // 5 report 0.
        const auto [at, isNew] = firstWriter.emplace(target.string(), i);
        if (!isNew) earlier[i] = at->second;
    }
    return earlier;
}

}  // namespace corvelle
