// The worker count: available cores, the BLADEENC_WORKERS cap, never more than the sources.
#include <gtest/gtest.h>

#include "ParallelEncoding.h"
#include "support/ScopedEnv.h"

namespace corvelle {
namespace {

// Checks how many workers are used for a given number of sources, and which jobs in a list aim at
// an output path that an earlier job already has.
TEST(ParallelEncoding, WorkerCountFollowsCoresCapAndSources) {
    fixture::ScopedEnv workers("BLADEENC_WORKERS", nullptr);
    const unsigned cores = AvailableCores();
    EXPECT_GE(cores, 1u);
    EXPECT_EQ(WorkerCount(1), 1u);
    EXPECT_EQ(WorkerCount(1000), cores);
    // Of these caps only "1" takes effect; zero, a negative number and a word are ignored and
    // leave the core count.
    for (const char* cap : {"1", "0", "-3", "many"}) {
        workers.Set(cap);
        EXPECT_EQ(WorkerCount(1000), std::string(cap) == "1" ? 1u : cores) << cap;
    }
}

TEST(ParallelEncoding, SpotsJobsThatWouldWriteTheSameFile) {
    // Jobs 2 and 3 spell /out/x.mp3 differently, yet both must point at index 0, not at each
    // other.
    const std::vector<FileEncodeTask> jobs{
        {"/a/x.wav", "/out/x.mp3"}, {"/b/y.wav", "/out/y.mp3"}, {"/b/x.wav", "/out//x.mp3"}, {"/c/x.wav", "/out/./x.mp3"}};
    const auto earlier = EarlierJobWithSameOutput(jobs);
    EXPECT_FALSE(earlier[0].has_value());
    EXPECT_FALSE(earlier[1].has_value());
    EXPECT_EQ(earlier[2], std::optional<std::size_t>(0));
    EXPECT_EQ(earlier[3], std::optional<std::size_t>(0));
}

}  // namespace
}  // namespace corvelle
