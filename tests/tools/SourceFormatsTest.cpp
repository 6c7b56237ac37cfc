// Every sample layout, rate and chunk arrangement a source may have, encoded and read back.
#include <gtest/gtest.h>

#include "support/NamedCase.h"
#include "tools/EncoderFixture.h"
#include "tools/StreamCheck.h"
#include "tools/ToolProcess.h"

namespace corvelle::test {
namespace {

// Writes a WAV from each case's shape, runs the kL3enc program on it with the case's options and
// hands the output to ExpectStream. The helpers start from a sine, so a case states only what sets
// its source apart. Length is compared in seconds, with the source frames counted at the source's
// own rate, because the encoder may write another one.
struct SourceCase {
    const char* name;
    friend void PrintTo(const SourceCase& c, std::ostream* os) { fixture::PrintCaseName(c, os); }
    fixture::WavShape shape;  // frames 0 means two seconds
    std::vector<std::string> options;  // l3enc's
    StreamExpectation expected;
    // Needed only where the file holds fewer frames than shape.frames says, as in DataCutShort.
    std::uint32_t framesEncoded = 0;   // 0: all of them
};

// Leaves frames alone, so the test can fill in two seconds at the chosen rate. Tag 1 is PCM, 3 is
// float, and 0xFFFE is the extensible form, whose real sample type is in subTag.
fixture::WavShape Sine(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, std::uint16_t tag = 1,
                      std::uint16_t subTag = 1) {
    fixture::WavShape shape;
    shape.formatTag = tag;
    shape.subFormatTag = subTag;
    shape.channels = channels;
    shape.sampleRate = rate;
    shape.bitsPerSample = bits;
    shape.signal = fixture::Signal::Sine;
    return shape;
}

fixture::WavShape WithChunks(std::vector<fixture::ExtraChunk> beforeFmt, std::vector<fixture::ExtraChunk> beforeData,
                            std::vector<fixture::ExtraChunk> afterData) {
    fixture::WavShape shape = Sine(2, 44100, 16);
    shape.beforeFmt = std::move(beforeFmt);
    shape.beforeData = std::move(beforeData);
    shape.afterData = std::move(afterData);
    return shape;
}

fixture::WavShape CutShort() {
    fixture::WavShape shape = Sine(2, 44100, 16);
    shape.frames = 2 * 44100;
    // 44100 * 4 + 3 = 176403 bytes: 44100 whole frames of 4 bytes and 3 bytes over, which must not
    // count as a frame. As shape.frames stays at 88200, the case has to name 44100 itself.
    shape.dataBytes = 44100 * 4 + 3;  // one second and a partial frame; the header claims two
    return shape;
}

class SourceFormats : public EncoderTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(SourceFormats, EncodeTheSamplesThatAreThere) {
    fixture::WavShape shape = GetParam().shape;
    // Has to happen before WriteWav, since the same count later serves as the expected length:
    // 8000 Hz gives 16000 frames.
    if (shape.frames == 0) shape.frames = 2 * shape.sampleRate;
    const std::string source = fixture::WriteWav(dir / "in.wav", shape).string();
    const std::string output = PathOf("out.mp3");
    std::vector<std::string> args{source, output};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    const ToolResult result = RunTool(kL3enc, args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::uint32_t frames = GetParam().framesEncoded ? GetParam().framesEncoded : shape.frames;
    ExpectStream(output, GetParam().expected, frames, static_cast<int>(shape.sampleRate));
}

const fixture::ExtraChunk kList{"LIST", "INFOISFT\x06\x00\x00\x00corvel"};
// The explicit length keeps the final zero byte, at which a plain C string would end.
const fixture::ExtraChunk kFact{"fact", std::string("\x88\x58\x01\x00", 4)};
const fixture::ExtraChunk kOdd{"odd ", "abc"};  // three bytes and a pad byte

// An empty expectation keeps the StreamExpectation defaults: Layer III, 128 kbit/s, joint stereo,
// 44.1 kHz, MPEG-1. Options count bits and expectations kilobits, so -br 32000 pairs with kbps 32.
// The version is ten times the MPEG number: 25 stands for MPEG-2.5, used here up to 11025 Hz.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SourceFormats,
    ::testing::Values(
        SourceCase{"Unsigned8Mono", Sine(1, 44100, 8), {}, {.mode = kMono}},
        SourceCase{"Signed16Stereo", Sine(2, 44100, 16), {}, {}},
        SourceCase{"Signed24Stereo", Sine(2, 44100, 24), {}, {}},
        SourceCase{"Signed32Mono", Sine(1, 44100, 32), {}, {.mode = kMono}},
        SourceCase{"Float32Stereo", Sine(2, 44100, 32, 3), {}, {}},
        SourceCase{"Extensible24", Sine(2, 44100, 24, 0xFFFE, 1), {}, {}},
        SourceCase{"ExtensibleFloat", Sine(2, 48000, 32, 0xFFFE, 3), {}, {.sampleRate = 48000}},
        SourceCase{"Rate8000", Sine(1, 8000, 16), {"-br", "32000"}, {.kbps = 32, .mode = kMono, .sampleRate = 8000, .version = 25}},
        // libmp3lame codes this at 8 kHz: eight times the samples it is given.
        SourceCase{"Rate1000", Sine(1, 1000, 16), {}, {.kbps = 64, .mode = kMono, .sampleRate = 8000, .version = 25}},
        SourceCase{"Rate11025", Sine(2, 11025, 16), {"-br", "56000"}, {.kbps = 56, .sampleRate = 11025, .version = 25}},
        SourceCase{"Rate22050", Sine(2, 22050, 16), {"-br", "96000"}, {.kbps = 96, .sampleRate = 22050, .version = 20}},
        SourceCase{"Rate32000", Sine(2, 32000, 16), {}, {.sampleRate = 32000}},
        // libmp3lame resamples what no MPEG version carries.
        SourceCase{"Rate96000", Sine(2, 96000, 16), {}, {.sampleRate = 48000}},
        SourceCase{"ChunksAroundData", WithChunks({kList}, {kFact, kOdd}, {kList}), {}, {}},
        SourceCase{"OddChunkBeforeFormat", WithChunks({kOdd}, {}, {kOdd}), {}, {}},
        SourceCase{"DataCutShort", CutShort(), {}, {}, 44100}),
    fixture::CaseName());

}  // namespace
}  // namespace corvelle::test
