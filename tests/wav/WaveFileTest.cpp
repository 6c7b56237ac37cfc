// Opening WAV files for streaming: format decoding, the usable data and frame-wise reads.
#include "wav/WaveFile.h"

#include <gtest/gtest.h>

#include "support/NamedCase.h"
#include "support/WavFixture.h"

namespace corvelle {
namespace {

using fixture::WavShape;

// Opens generated WAV files and compares the decoded format, the usable data size and the samples
// read with what the fixture wrote. Sine builds a shape that each table row then edits; the
// parameterized test writes it to disk, opens it and checks either the error or the resulting
// sizes. The later tests decode format bytes without a file, and read through an open wave whose
// position moves on with each read until SeekData sets it anew.
struct OpenCase {
    const char* name;
    friend void PrintTo(const OpenCase& c, std::ostream* os) { fixture::PrintCaseName(c, os); }
    WavShape shape;
    WaveOpenError error;
    std::uint64_t dataSize;
    std::uint64_t frames;
};

// Starts from 100 frames of a sine, so that samples differ and a read from the wrong offset shows
// up in a comparison. The edit runs last and can therefore override these defaults too.
template <typename Edit>
WavShape Sine(Edit edit) {
    WavShape shape;
    shape.frames = 100;
    shape.signal = fixture::Signal::Sine;
    edit(shape);
    return shape;
}

class OpenWaveCase : public testing::TestWithParam<OpenCase> {};

TEST_P(OpenWaveCase, FindsTheUsableData) {
    const auto& c = GetParam();
    fixture::TempDir dir;
    const auto path = fixture::WriteWav(dir / "in.wav", c.shape);
    // Starts as an error, so a successful open passes only if it writes None itself.
    WaveOpenError error = WaveOpenError::CannotOpen;
    const auto wave = OpenWave(path.string(), &error);
    EXPECT_EQ(error, c.error);
    // A fatal check: a wave must exist exactly when no error is expected. For the failing rows the
    // test ends after it, so their sizes of 0 are never compared.
    ASSERT_EQ(wave.has_value(), c.error == WaveOpenError::None);
    if (!wave) return;
    EXPECT_EQ(wave->DataSize(), c.dataSize);
    EXPECT_EQ(wave->FrameCount(), c.frames);
    EXPECT_EQ(wave->Format().channels, c.shape.channels);
    EXPECT_EQ(wave->Format().sampleRate, c.shape.sampleRate);
    EXPECT_EQ(wave->Format().bitsPerSample, c.shape.bitsPerSample);
    EXPECT_EQ(wave->Format().blockAlign, fixture::BlockAlign(c.shape));
}

// Frames are whole blocks of the usable data: 250 bytes at 4 bytes a frame give 62 frames with 2
// bytes left over. Declared sizes of 0 and 0xFFFFFFFF, as in a stream of unknown length, fall back
// to the 400 bytes present. The float row has two channels of 4 bytes, so 100 frames take 800
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, OpenWaveCase,
    testing::Values(
        OpenCase{"Canonical", Sine([](WavShape&) {}), WaveOpenError::None, 400, 100},
        OpenCase{"TruncatedData", Sine([](WavShape& s) { s.dataBytes = 250; }), WaveOpenError::None, 250, 62},
        OpenCase{"StreamingSizes", Sine([](WavShape& s) {
                     s.riffSize = 0;
                     s.dataDeclaredSize = 0xFFFFFFFF;
                 }),
                 WaveOpenError::None, 400, 100},
        OpenCase{"OddMonoWithChunksAround", Sine([](WavShape& s) {
                     s.channels = 1;
                     s.bitsPerSample = 8;
                     s.frames = 7;
                     s.beforeData = {{"fact", fixture::Le32(7)}};
                     s.afterData = {{"LIST", "INFOodd"}};
                 }),
                 WaveOpenError::None, 7, 7},
        OpenCase{"ExtensibleFloat", Sine([](WavShape& s) {
                     s.formatTag = kWaveFormatExtensible;
                     s.subFormatTag = kWaveFormatIeeeFloat;
                     s.bitsPerSample = 32;
                 }),
                 WaveOpenError::None, 800, 100},
        OpenCase{"NoData", Sine([](WavShape& s) { s.omitData = true; }), WaveOpenError::NoDataChunk, 0, 0},
        OpenCase{"NoFmt", Sine([](WavShape& s) { s.omitFmt = true; }), WaveOpenError::NoFormatChunk, 0, 0},
        OpenCase{"ShortFmt", Sine([](WavShape& s) { s.fmtSize = 14; }), WaveOpenError::BadFormatChunk, 0, 0},
        OpenCase{"NoChannels", Sine([](WavShape& s) { s.channels = 0; }), WaveOpenError::BadFormatChunk, 0, 0},
        OpenCase{"NotWave", Sine([](WavShape& s) { s.formType = "AVI "; }), WaveOpenError::NotRiffWave, 0, 0}),
    fixture::CaseName());

TEST(OpenWave, MissingFileCannotBeOpened) {
    fixture::TempDir dir;
    // Starts as None, the opposite of the table test, so the failure has to be written.
    WaveOpenError error = WaveOpenError::None;
    EXPECT_FALSE(OpenWave((dir / "none.wav").string(), &error));
    EXPECT_EQ(error, WaveOpenError::CannotOpen);
    // A folder exists but is no readable file, and it reports the same error as a missing one.
    EXPECT_FALSE(OpenWave(dir.Path().string(), &error));
    EXPECT_EQ(error, WaveOpenError::CannotOpen);
}

TEST(OpenWave, DecodesTheExtensibleSubFormat) {
    WavShape shape = Sine([](WavShape& s) {
        s.formatTag = kWaveFormatExtensible;
        s.subFormatTag = kWaveFormatPcm;
        s.bitsPerSample = 24;
        s.channels = 1;
    });
    // The format data begins at byte 20, after the 12-byte RIFF header and the 8-byte chunk
    // header. Its 40 bytes are the 18 basic ones plus the 22 that extraSize reports.
    std::string fmt = fixture::WavBytes(shape).substr(20, 40);
    auto decode = [](const std::string& bytes) {
        return DecodeWaveFormat(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    };
    const WaveFormat format = decode(fmt);
    EXPECT_EQ(format.formatTag, kWaveFormatExtensible);
    EXPECT_EQ(format.extraSize, 22);
    EXPECT_EQ(format.validBitsPerSample, 24);
    EXPECT_EQ(format.channelMask, 0x4u);
    EXPECT_EQ(format.SampleFormat(), kWaveFormatPcm);

    // Byte 39 is the last byte of the sub-format GUID, which fills bytes 24 to 39.
    fmt[39] = 'x';  // a GUID outside the standard base says nothing about the samples
    EXPECT_EQ(decode(fmt).SampleFormat(), 0);
    EXPECT_EQ(decode(fmt.substr(0, 18)).SampleFormat(), 0);  // too short for a sub-format
    // The tag is little-endian, so both bytes must change. The GUID is still the altered one,
    // which shows that a plain tag is taken without looking at it.
    fmt[0] = kWaveFormatIeeeFloat;
    fmt[1] = 0;
    EXPECT_EQ(decode(fmt).SampleFormat(), kWaveFormatIeeeFloat);
}

TEST(WaveFile, StreamsTheSamplesAndStopsBeforeAPartialFrame) {
    fixture::TempDir dir;
    WavShape shape = Sine([](WavShape& s) {
        s.frames = 10;
        s.dataBytes = 38;  // nine frames and half of the tenth
        // Declaring the 38 bytes really written puts the LIST chunk directly behind them, so the
        // declared size, not the end of the file, has to stop the reads.
        s.dataDeclaredSize = 38;
        s.afterData = {{"LIST", "INFO"}};
    });
    const std::string bytes = fixture::WavBytes(shape);
    auto wave = OpenWave(fixture::WriteWav(dir / "s.wav", shape).string());
    ASSERT_TRUE(wave);
    const std::string samples = bytes.substr(wave->DataOffset(), 38);

    std::string frames(7 * 4, '\0');
    ASSERT_EQ(wave->ReadFrames(frames.data(), 7), 7);
    EXPECT_EQ(frames, samples.substr(0, 28));
    // Of the 38 bytes 28 are consumed; the remaining 10 hold two whole frames and 2 bytes that no
    // frame read returns.
    ASSERT_EQ(wave->ReadFrames(frames.data(), 7), 2);
    EXPECT_EQ(frames.substr(0, 8), samples.substr(28, 8));
    EXPECT_EQ(wave->ReadFrames(frames.data(), 7), 0);

    // Byte reads deliver the partial frame too, and never the chunk behind the data.
    wave->SeekData(30);
    // The seek counts from the start of the data, so 38 - 30 = 8 bytes are left however large the
    // buffer is.
    std::string rest(100, '\0');
    ASSERT_EQ(wave->Read(rest.data(), rest.size()), 8);
    EXPECT_EQ(rest.substr(0, 8), samples.substr(30));
    EXPECT_EQ(wave->Read(rest.data(), rest.size()), 0);
}

TEST(WaveFile, SkipsFourGigabytesOfDataBySeeking) {
    fixture::TempDir dir;
    WavShape shape;
    // With the headers in front, the last frame starts beyond 4294967296, so its file offset does
    // not fit in 32 bits.
    shape.dataBytes = 0xFFFFFFF0u;
    auto wave = OpenWave(fixture::WriteWav(dir / "big.wav", shape).string());
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->DataSize(), 0xFFFFFFF0u);
    wave->SeekData(wave->DataSize() - 4);
    // Filled with ones, so the zeros expected below must come from the file. Two frames are asked
    // for, but 4 bytes remain, which is one frame.
    char frame[8] = {1, 1, 1, 1};
    EXPECT_EQ(wave->ReadFrames(frame, 2), 1);
    EXPECT_EQ(std::string(frame, 4), std::string(4, '\0'));
}

}  // namespace
}  // namespace corvelle
