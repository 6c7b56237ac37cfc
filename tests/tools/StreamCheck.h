// The checks every encoder test makes on an output: header fields of each frame, length, content.
#pragma once

#include <cstdint>
#include <filesystem>

#include "tools/Mp3Inspect.h"

namespace corvelle::test {

struct StreamExpectation {
    int layer = 3;
    int kbps = 128;
    int mode = kJointStereo;
    int sampleRate = 44100;
    int version = 10;
    bool crc = false;
    bool copyright = false;
    bool original = true;
    bool privateBit = false;
};

// Every frame carries the expected fields, the file is frames and nothing else, the decoded
// length matches the source within one frame, and the source's 440 Hz sine of amplitude 0.5
// comes back.
void ExpectStream(const std::filesystem::path& mp3, const StreamExpectation& expected, std::uint64_t sourceFrames,
                  int sourceRate);

}  // namespace corvelle::test
