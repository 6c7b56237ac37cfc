// A temporary folder with a generated sine WAV, shared by the encoder tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/WavFixture.h"

namespace corvelle::test {

class EncoderTest : public ::testing::Test {
protected:
    // A 2-second 440 Hz sine of amplitude 0.5.
    std::string Source(const std::string& name, std::uint16_t channels = 2, std::uint32_t rate = 44100,
                       std::uint16_t bits = 16, std::uint16_t formatTag = 1) {
        fixture::WavShape shape;
        shape.channels = channels;
        shape.sampleRate = rate;
        shape.bitsPerSample = bits;
        shape.formatTag = formatTag;
        shape.frames = 2 * rate;
        shape.signal = fixture::Signal::Sine;
        return fixture::WriteWav(dir / name, shape).string();
    }
    std::string PathOf(const std::string& name) const { return (dir / name).string(); }
    // The words with "@name" (also inside a word, as in "-outdir=@out") standing for that entry
    // of the test folder.
    std::vector<std::string> Resolved(const std::vector<std::string>& args) const {
        std::vector<std::string> out;
        for (const auto& arg : args) {
            const auto at = arg.find('@');
            out.push_back(at == std::string::npos ? arg : arg.substr(0, at) + PathOf(arg.substr(at + 1)));
        }
        return out;
    }
    // The folder's entries, hidden ones included: a failed call must leave nothing, not even a part file.
    std::size_t EntriesIn(const std::filesystem::path& folder) const {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
        return count;
    }

    fixture::TempDir dir;
};

}  // namespace corvelle::test
