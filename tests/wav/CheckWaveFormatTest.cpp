// The WAV format inspection: verdicts per encoder, failure messages, hostile files, sparse files.
#include "wav/CheckWaveFormat.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "support/NamedCase.h"
#include "support/ProcessProbes.h"
#include "support/WavFixture.h"

namespace corvelle {
namespace {

using fixture::WavShape;
namespace fs = std::filesystem;

// Drives WaveFormatCheck with files on disk and compares the whole answer: message box, format
// label, Add button and verdict. Inputs are either a WavShape written by the fixture or raw bytes,
// and usually go through Inspect, which also checks that nothing is left open. Verdict,
// HostileFile and SparseFile are tables of cases, one for the rules per encoder, one for damaged
// files and one for huge ones. The plain tests cover files that cannot be opened, reuse of one
// checker and endless chunk headers.
const std::string kL3enc = "Fraunhofer L3ENC";
const std::string kTompg = "Xing TOMPG";
const std::string kDwav = "Denial DWAV2MP3";
const std::string kBlade = "Blade's MP3 Encoder";

// Inspects with a fresh owner and checks that nothing stays open or allocated afterwards.
WaveInspection Inspect(const fs::path& path, const std::string& encoder = kTompg,
                       const std::string& onlyAdd16Bit = "False") {
    // Counted before the checker exists and again while it is still alive, so a descriptor closed
    // only by its destructor shows up as a difference.
    const std::size_t before = fixture::OpenDescriptorCount();
    WaveFormatCheck check;
    WaveInspection inspection = check.CheckWaveFormat(path.string(), encoder, onlyAdd16Bit);
    EXPECT_FALSE(check.HoldsResources()) << path;
    EXPECT_EQ(fixture::OpenDescriptorCount(), before) << path;
    return inspection;
}

// A message box (label and button left alone, rejected), or the format line with Add enabled.
void ExpectShown(const WaveInspection& inspection, const std::string& message, const std::string& label) {
    // An empty message stands for the format-line outcome. The accepted flag is not compared here,
    // since the label and the Add button do not depend on it; Verdict checks it.
    if (message.empty()) {
        EXPECT_FALSE(inspection.message);
        EXPECT_EQ(inspection.formatLabel, label);
        EXPECT_TRUE(inspection.enableAddButton);
        return;
    }
    // ASSERT rather than EXPECT, because the next lines dereference the message. It leaves only
    // this helper, and the calling test goes on.
    ASSERT_TRUE(inspection.message);
    EXPECT_EQ(inspection.message->text, message);
    EXPECT_EQ(inspection.message->title, "Corvelle");
    EXPECT_EQ(inspection.message->style, 0);
    EXPECT_FALSE(inspection.formatLabel);
    EXPECT_FALSE(inspection.enableAddButton);
    EXPECT_FALSE(inspection.accepted);
}

// Eight frames are enough, as the inspection reports on the format and not on the sound.
WavShape Format(std::uint32_t rate, std::uint16_t bits, std::uint16_t channels,
               std::uint16_t tag = 1) {
    WavShape shape;
    shape.sampleRate = rate;
    shape.bitsPerSample = bits;
    shape.channels = channels;
    shape.formatTag = tag;
    shape.frames = 8;
    shape.signal = fixture::Signal::Sine;
    return shape;
}

// The label and accepted are separate expectations: a file may get an ordinary format line and
// still be refused, as an 8-bit file is for TOMPG when onlyAdd16Bit is "True".
struct VerdictCase {
    const char* name;
    friend void PrintTo(const VerdictCase& c, std::ostream* os) { fixture::PrintCaseName(c, os); }
    WavShape shape;
    std::string encoder;
    std::string onlyAdd16Bit;
    std::string label;
    bool accepted;
};

// Shortens or lengthens the fmt chunk itself. With 8 bytes the chunk ends before the bit width at
// offset 14, so the label shows 0bit while rate and channels are still read.
WavShape WithFmtSize(WavShape shape, std::uint32_t size) {
    shape.fmtSize = size;
    return shape;
}

class Verdict : public testing::TestWithParam<VerdictCase> {};

// The Add button is expected to be enabled in every case, including the refused ones; only
// accepted carries the judgement.
TEST_P(Verdict, ShowsTheFormatLineEnablesAddAndJudges) {
    const auto& c = GetParam();
    fixture::TempDir dir;
    const auto path = fixture::WriteWav(dir / "in.wav", c.shape);
    const WaveInspection inspection = Inspect(path, c.encoder, c.onlyAdd16Bit);
    EXPECT_FALSE(inspection.message);
    EXPECT_EQ(inspection.formatLabel, c.label);
    EXPECT_TRUE(inspection.enableAddButton);
    EXPECT_EQ(inspection.accepted, c.accepted);
}

// The CD shape passes for all four encoders. The others each break some rule: 8 bits fails L3ENC,
// 24 bits fails L3ENC and BladeEnc, and 22050 Hz fails BladeEnc even at 16 bits.
const WavShape kCd = Format(44100, 16, 2);
const WavShape k8Bit22k = Format(22050, 8, 1);
const WavShape k24Bit = Format(44100, 24, 2);
const WavShape k16Bit22k = Format(22050, 16, 1);

// The encoder's own rules change the label, while the 16-bit-only setting changes just the
// verdict: 24 bits with DWAV2MP3 and "True" keeps its normal line but is refused. BladeEnc gets a
// normal line at 32000, 44100 and 48000 Hz and the incompatible one at 22050 Hz. Six channels are
// shown as Stereo, the same as two.
INSTANTIATE_TEST_SUITE_P(
    Encoders, Verdict,
    testing::Values(
        VerdictCase{"CdL3enc", kCd, kL3enc, "False", "Format: 44100Hz, 16bit, Stereo", true},
        VerdictCase{"CdTompg", kCd, kTompg, "True", "Format: 44100Hz, 16bit, Stereo", true},
        VerdictCase{"CdDwav", kCd, kDwav, "False", "Format: 44100Hz, 16bit, Stereo", true},
        VerdictCase{"CdBlade", kCd, kBlade, "True", "Format: 44100Hz, 16bit, Stereo", true},
        VerdictCase{"EightBitL3enc", k8Bit22k, kL3enc, "False",
                    "Fmt: 22050Hz, 8bit, Mono, L3ENC incompatible", false},
        VerdictCase{"EightBitTompg", k8Bit22k, kTompg, "False", "Format: 22050Hz, 8bit, Mono", true},
        VerdictCase{"EightBitTompgOnly16", k8Bit22k, kTompg, "True", "Format: 22050Hz, 8bit, Mono", false},
        // Only the exact text "True" switches the rule on.
        VerdictCase{"EightBitTompgLowerTrue", k8Bit22k, kTompg, "true", "Format: 22050Hz, 8bit, Mono", true},
        VerdictCase{"TwentyFourL3enc", k24Bit, kL3enc, "False", "Format: not supported!", false},
        VerdictCase{"TwentyFourBlade", k24Bit, kBlade, "False", "Format: not supported!", false},
        VerdictCase{"TwentyFourTompg", k24Bit, kTompg, "False", "Format: 44100Hz, 24bit, Stereo", true},
        VerdictCase{"TwentyFourDwavOnly16", k24Bit, kDwav, "True", "Format: 44100Hz, 24bit, Stereo", false},
        VerdictCase{"SixteenBit22kBlade", k16Bit22k, kBlade, "False",
                    "Fmt: 22050Hz, 16bit, Mono, BladeEnc incompat.", false},
        VerdictCase{"SixteenBit22kL3enc", k16Bit22k, kL3enc, "False", "Format: 22050Hz, 16bit, Mono", true},
        // BladeEnc tests the rate before the width.
        VerdictCase{"TwentyFour22kBlade", Format(22050, 24, 2), kBlade, "False",
                    "Fmt: 22050Hz, 24bit, Stereo, BladeEnc incompat.", false},
        VerdictCase{"EightBit32kBlade", Format(32000, 8, 1), kBlade, "True", "Format: 32000Hz, 8bit, Mono", false},
        VerdictCase{"SixteenBit48kBlade", Format(48000, 16, 2), kBlade, "False",
                    "Format: 48000Hz, 16bit, Stereo", true},
        // L3ENC looks at the width only.
        VerdictCase{"SixteenBit8kL3enc", Format(8000, 16, 1), kL3enc, "False", "Format: 8000Hz, 16bit, Mono", true},
        VerdictCase{"SixChannels", Format(48000, 16, 6), kTompg, "False", "Format: 48000Hz, 16bit, Stereo", true},
        VerdictCase{"Extensible40Bytes", Format(96000, 24, 2, 0xFFFE), kTompg, "False",
                    "Format: 96000Hz, 24bit, Stereo", true},
        VerdictCase{"FloatTagNotExamined", Format(44100, 16, 2, 3), kL3enc, "False",
                    "Format: 44100Hz, 16bit, Stereo", true},
        VerdictCase{"Fmt8BytesL3enc", WithFmtSize(kCd, 8), kL3enc, "False", "Format: not supported!", false},
        VerdictCase{"Fmt8BytesTompg", WithFmtSize(kCd, 8), kTompg, "False", "Format: 44100Hz, 0bit, Stereo", true},
        VerdictCase{"Fmt18Bytes", WithFmtSize(kCd, 18), kL3enc, "False", "Format: 44100Hz, 16bit, Stereo", true},
        // Unknown names take the lenient branch; names are compared exactly.
        VerdictCase{"UnknownEncoder", k24Bit, "fraunhofer l3enc", "False", "Format: 44100Hz, 24bit, Stereo", true},
        VerdictCase{"EmptyEncoder", k8Bit22k, "", "False", "Format: 22050Hz, 8bit, Mono", true}),
    fixture::CaseName());

// Files the inspection must survive. Each gives one of the four messages or a format line.
struct HostileCase {
    const char* name;
    friend void PrintTo(const HostileCase& c, std::ostream* os) { fixture::PrintCaseName(c, os); }
    std::string bytes;
    std::string message;  // empty: a format line is expected
    // Compared only when message is empty; the cases that expect a message leave it blank.
    std::string label;
};

std::string Wav(WavShape shape) { return fixture::WavBytes(shape); }

WavShape Canonical() { return Format(44100, 16, 2); }

// Applies one change to a fresh CD shape, so cases cannot affect each other. It stops at the shape
// because the sparse cases need that and not the bytes: a string of four gigabytes would have to
// fit in memory.
template <typename Edit>
WavShape Edited(Edit edit) {
    WavShape shape = Canonical();
    edit(shape);
    return shape;
}

template <typename Edit>
std::string WavWith(Edit edit) {
    return Wav(Edited(edit));
}

// A RIFF WAVE chunk around the given sub-chunk bytes, its size telling the truth.
std::string RiffWave(const std::string& body) {
    // A chunk's size leaves out its own 8-byte header but counts the form type, hence the 4: an
    // empty body gives a RIFF size of 4.
    return "RIFF" + fixture::Le32(static_cast<std::uint32_t>(4 + body.size())) + "WAVE" + body;
}

// The number at the start of each message tells which step failed: 2 is finding the RIFF WAVE
// chunk, 3 finding fmt inside it, 4 reading the fmt content. Opening the file is step 1.
const std::string kCdLine = "Format: 44100Hz, 16bit, Stereo";
const std::string kNoRiff = "2. mmioDescend failed";
const std::string kNoFmt = "3. mmioDescend failed";
const std::string kNothingRead = "4. mmioRead failed - 0";

class HostileFile : public testing::TestWithParam<HostileCase> {};

// Goes through Inspect like the good files, so a damaged input must also leave no descriptor open
// on its early way out.
TEST_P(HostileFile, IsInspectedWithoutHarm) {
    const auto& c = GetParam();
    fixture::TempDir dir;
    ExpectShown(Inspect(fixture::WriteBytes(dir / "in.wav", c.bytes)), c.message, c.label);
}

// The cases follow the steps of the inspection: find the RIFF chunk, find fmt, read it. In
// FmtCutByFileEnd the rate still comes out right because 44100 fits in the 16 bits that are
// present. In OddChunkWithoutPad the walk skips a pad byte after the three content bytes and so
// lands one byte into "fmt ", missing it. A RIFF size of 4 bounds the search, yet 0 and all ones
// do not stop it from finding fmt. A fmt chunk nested in a LIST does not count.
INSTANTIATE_TEST_SUITE_P(
    Inputs, HostileFile,
    testing::Values(
        HostileCase{"Empty", "", kNoRiff, ""},
        HostileCase{"Mp3WithWavName", std::string("ID3\x03\0\0\0\0\0\x10\xFF\xFB\x90\x64", 14) + std::string(400, 'x'), kNoRiff, ""},
        HostileCase{"TruncatedRiffHeader", std::string("RIFF\x24\0", 6), kNoRiff, ""},
        HostileCase{"RiffWithoutFormType", "RIFF" + fixture::Le32(0), kNoRiff, ""},
        HostileCase{"OtherFormType", WavWith([](WavShape& s) { s.formType = "AVI "; }), kNoRiff, ""},
        HostileCase{"WaveAfterAnotherRiff",
                    "RIFF" + fixture::Le32(6) + "AVI xx" + Wav(Canonical()), "", kCdLine},
        HostileCase{"NoChunks", RiffWave(""), kNoFmt, ""},
        HostileCase{"NoFmt", WavWith([](WavShape& s) { s.omitFmt = true; }), kNoFmt, ""},
        HostileCase{"FmtOnlyInsideList",
                    "RIFF" + fixture::Le32(36) + "WAVE" +
                        fixture::ChunkBytes("LIST", "INFO" + fixture::ChunkBytes("fmt ", std::string(16, '\x01'))),
                    kNoFmt, ""},
        HostileCase{"TruncatedFmtHeader", RiffWave(std::string("fmt \x10\0", 6)), kNoFmt, ""},
        HostileCase{"FmtSizeZero", WavWith([](WavShape& s) { s.fmtSize = 0; }), kNothingRead, ""},
        HostileCase{"FileEndsAtFmtHeader", RiffWave("fmt " + fixture::Le32(16)), kNothingRead, ""},
        // Six bytes present: the low half of the rate is read into the zero-filled block.
        HostileCase{"FmtCutByFileEnd",
                    "RIFF" + fixture::Le32(30) + "WAVEfmt " + fixture::Le32(16) +
                        Wav(Canonical()).substr(20, 6),
                    "", "Format: 44100Hz, 0bit, Stereo"},
        HostileCase{"FmtSizeBeyondFile", WavWith([](WavShape& s) { s.fmtDeclaredSize = 0x7FFFFFFF; }), "", kCdLine},
        HostileCase{"FmtSizeAllOnes", WavWith([](WavShape& s) { s.fmtDeclaredSize = 0xFFFFFFFF; }), "", kCdLine},
        HostileCase{"Fmt16", WavWith([](WavShape& s) { s.fmtSize = 16; }), "", kCdLine},
        HostileCase{"Fmt40", WavWith([](WavShape& s) { s.fmtSize = 40; }), "", kCdLine},
        HostileCase{"RiffSizeZero", WavWith([](WavShape& s) { s.riffSize = 0; }), "", kCdLine},
        HostileCase{"RiffSizeAllOnes", WavWith([](WavShape& s) { s.riffSize = 0xFFFFFFFF; }), "", kCdLine},
        // A RIFF chunk that holds only its form type: the fmt chunk lies outside it.
        HostileCase{"RiffSizeFormTypeOnly", WavWith([](WavShape& s) { s.riffSize = 4; }), kNoFmt, ""},
        HostileCase{"OddChunksPadded",
                    WavWith([](WavShape& s) { s.beforeFmt = {{"junk", "abc"}, {"bext", "x"}}; }), "", kCdLine},
        HostileCase{"OddChunkWithoutPad",
                    RiffWave("junk" + fixture::Le32(3) + "abc" + fixture::ChunkBytes("fmt ", std::string(16, '\0'))),
                    kNoFmt, ""},
        HostileCase{"ChunkLargerThanFile",
                    WavWith([](WavShape& s) { s.beforeFmt = {{"junk", "abcd"}}; s.riffSize = 0xFFFFFFFF; })
                        .replace(16, 4, fixture::Le32(0x10000000)),
                    kNoFmt, ""},
        HostileCase{"FmtAfterData", WavWith([](WavShape& s) {
                        // The usual data chunk is left out and one is placed ahead of fmt instead,
                        // so the search has to pass over it. Its 33 bytes are an odd length, which
                        // brings in the pad byte as well.
                        s.omitData = true;
                        s.beforeFmt = {{"data", std::string(33, '\x7F')}};
                    }),
                    "", kCdLine}),
    fixture::CaseName());

TEST(CheckWaveFormat, FilesThatCannotBeOpenedGiveTheOpenMessage) {
    fixture::TempDir dir;
    const auto fifo = dir / "pipe.wav";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // opening must not wait for a writer
    // A plain read-only open of a folder succeeds on Linux, so a folder has to be told apart from
    // a file before the inspection goes on.
    fs::create_directory(dir / "folder.wav");
    // Inspect compares descriptor counts for each path too, so anything opened and then turned
    // down must be closed again.
    for (const auto& path : {dir / "missing.wav", dir / "folder.wav", fifo}) {
        SCOPED_TRACE(path);
        ExpectShown(Inspect(path), "1. mmioOpen failed", "");
    }
}

TEST(CheckWaveFormat, UnreadableFileGivesTheOpenMessage) {
    fixture::TempDir dir;
    const auto path = fixture::WriteWav(dir / "locked.wav", Canonical());
    // The file loses all its modes while the folder gains read and search for others. The refusal
    // then comes from the file itself and not from the way to it.
    fs::permissions(path, fs::perms::none);
    fs::permissions(dir.Path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    // Runs where the modes bind, so also when the tests run as root.
    const auto failedStep = fixture::CheckAsUnprivilegedUser([&] {
        // Without this step a folder closed to the user would give the same open message and the
        // test would pass for the wrong reason. The numbers name the failed step: 2 is a wrong or
        // absent message, 3 a label, button or verdict that was set anyway, 4 a resource still
        // held, and 0 means all went well.
        if (!fs::exists(path)) return 1;  // the folder must let the user see the file
        WaveFormatCheck check;
        const WaveInspection inspection = check.CheckWaveFormat(path.string(), kTompg, "False");
        if (!inspection.message || inspection.message->text != "1. mmioOpen failed") return 2;
        if (inspection.formatLabel || inspection.enableAddButton || inspection.accepted) return 3;
        return check.HoldsResources() ? 4 : 0;
    });
    // An empty result means the check could not be run as such a user, which is different from a
    // failed step.
    if (!failedStep) GTEST_SKIP() << "no user whom file modes bind";
    EXPECT_EQ(*failedStep, 0);
}

TEST(CheckWaveFormat, ReleasesAnEarlierInspectionAndKeepsNothingBetweenCalls) {
    fixture::TempDir dir;
    const auto good = fixture::WriteWav(dir / "good.wav", Canonical());
    const auto bad = fixture::WriteBytes(dir / "bad.wav", RiffWave(""));
    // One checker serves all three calls, unlike in Inspect, so state left over from one call
    // would show in the next. An accepted file comes first and a failing one second, and resources
    // must be free after both.
    WaveFormatCheck check;
    EXPECT_TRUE(check.CheckWaveFormat(good.string(), kL3enc, "False").accepted);
    EXPECT_FALSE(check.HoldsResources());
    EXPECT_TRUE(check.CheckWaveFormat(bad.string(), kL3enc, "False").message);
    EXPECT_FALSE(check.HoldsResources());
    // Closed at once: the file can be replaced and inspected again with its new content.
    fs::rename(bad, good);
    // The path now leads to the bytes of bad.wav, a RIFF WAVE chunk with no fmt. The fmt message
    // shows that the accepted answer from the first call was not used again for the same path.
    EXPECT_EQ(check.CheckWaveFormat(good.string(), kL3enc, "False").message->text, kNoFmt);
}

// Huge files are inspected by seeking over their chunks; the holes are never read.
struct SparseCase {
    const char* name;
    friend void PrintTo(const SparseCase& c, std::ostream* os) { fixture::PrintCaseName(c, os); }
    WavShape shape;
};

class SparseFile : public testing::TestWithParam<SparseCase> {};

TEST_P(SparseFile, IsInspectedBySeeking) {
    fixture::TempDir dir;
    const auto path = fixture::WriteWav(dir / "big.wav", GetParam().shape);
    // Taken after the file is written, so only the reads of the inspection count. The probe may
    // have no value to give, in which case the comparison is left out.
    const auto before = fixture::BytesReadSoFar();
    ExpectShown(Inspect(path), "", kCdLine);
    const auto after = fixture::BytesReadSoFar();
    // Reading through a hole is fast, so only the count shows whether the data was read.
    if (before && after) {
        // 64 KiB leaves room for headers and buffering but is far below the smallest skipped chunk
        // of 100 MiB, so reading through any of them would exceed it.
        EXPECT_LT(*after - *before, 64u * 1024u);
    }
}

// The sizes test the seek arithmetic. 0xFFFFFFF0 is 16 bytes short of 4 GiB and would be negative
// as a signed 32-bit number.
INSTANTIATE_TEST_SUITE_P(
    Holes, SparseFile,
    testing::Values(
        SparseCase{"FourGigabytesOfData", Edited([](WavShape& s) { s.dataBytes = 0xFFFFFFF0u; })},
        SparseCase{"FmtBehindFourGigabytes", Edited([](WavShape& s) {
                       // Here the huge chunk has to be crossed to reach fmt, which starts at 12 +
                       // 8 + 0xFFFFFF00 = 0xFFFFFF14, beyond what a signed 32-bit offset can hold.
                       s.omitData = true;
                       s.beforeFmt = {{"data", "", 0xFFFFFF00u}};
                   })},
        SparseCase{"HundredMegabyteChunkFirst",
                   Edited([](WavShape& s) { s.beforeFmt = {{"LIST", "INFO", 100u << 20}}; })}),
    fixture::CaseName());

// Four gigabytes of empty chunk headers: the walk gives up instead of reading them all.
TEST(CheckWaveFormat, GivesUpOnEndlessEmptyChunks) {
    fixture::TempDir dir;
    // The RIFF size of all ones keeps the chunk's own end from stopping the walk early.
    const auto path = fixture::WriteBytes(dir / "zeros.wav", "RIFF" + fixture::Le32(0xFFFFFFFF) + "WAVE");
    // Growing the file fills it with zeros, and each 8 of them read as a chunk header of size 0.
    // That makes about 537 million headers, each moving the walk on by only 8 bytes. Giving up is
    // reported in the same way as a missing fmt chunk.
    fs::resize_file(path, 0xFFFFFFF8u);
    ExpectShown(Inspect(path), kNoFmt, "");
}

}  // namespace
}  // namespace corvelle
