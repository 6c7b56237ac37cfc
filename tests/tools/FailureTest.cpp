// Failing calls: one line on standard error, a non-zero exit, and nothing left behind.
#include <gtest/gtest.h>

#include "support/Mp3Fixture.h"
#include "support/NamedCase.h"
#include "support/WavFixture.h"
#include "tools/EncoderFixture.h"
#include "tools/ToolProcess.h"

namespace corvelle::test {
namespace {

// Runs the four programs on calls that must fail and checks that each fails cleanly. SetUp fills
// the test folder with one good WAV and several unusable ones, and each FailureCase row names a
// program, its arguments, the exit code and a piece of the message. The test counts the folder's
// entries before and after the run, so a leftover output or part file shows up as a difference.
// The help test at the end covers the opposite case, a call without files that must succeed.
struct FailureCase {
    const char* name;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { fixture::PrintCaseName(c, os); }
    const std::string* program;
    std::vector<std::string> args;  // "@name" stands for that entry of the test folder
    int exitCode;
    const char* errorHas;           // a piece of the one error line
};

class Failures : public EncoderTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    // The files have to exist before the test body counts the entries. none.wav and the folder
    // gone are not made, and the rows for a missing source or output folder depend on that.
    void SetUp() override {
        Source("song.wav");
        // A WAV file opens with RIFF, so the first four bytes already rule this one out.
        fixture::WriteBytes(dir / "text.wav", "RIFX this is no wave file at all");
        fixture::WavShape six;
        six.channels = 6;
        six.frames = 1000;
        fixture::WriteWav(dir / "six.wav", six);
        // Format tag 2 marks ADPCM in a WAV header and tag 3 marks floating point, here with 64
        // bits in a sample.
        fixture::WavShape adpcm;
        adpcm.formatTag = 2;
        adpcm.bitsPerSample = 4;
        adpcm.frames = 1000;
        fixture::WriteWav(dir / "adpcm.wav", adpcm);
        fixture::WavShape doubles;
        doubles.formatTag = 3;
        doubles.bitsPerSample = 64;
        doubles.frames = 1000;
        fixture::WriteWav(dir / "double.wav", doubles);
        // The NoSamples row relies on the default shape holding no frames.
        fixture::WriteWav(dir / "empty.wav", fixture::WavShape{});
        fixture::WavShape fast;
        // 3000000000 fits in 32 unsigned bits but lies above 2147483647, the largest signed value.
        // The row expects the number unchanged in the message, so a signed conversion on the way
        // would show.
        fast.sampleRate = 3000000000u;
        fast.frames = 1000;
        fixture::WriteWav(dir / "fast.wav", fast);
        std::filesystem::create_directory(dir / "sub");
    }
};

TEST_P(Failures, SayWhyAndLeaveNoFile) {
    // EntriesIn does not look into subfolders, so sub is counted separately; it is the output path
    // of the OutputIsAFolder row.
    const std::size_t before = EntriesIn(dir.Path()) + EntriesIn(dir / "sub");
    // A count of entries cannot show that the source was overwritten, so its bytes are kept for
    // comparison. This matters most for OutputIsTheSource.
    const std::string song = fixture::ReadFileBytes(dir / "song.wav");
    // Resolved turns "@o.mp3" into a path in the test folder, and "-outdir=@gone/" into "-outdir="
    // followed by such a path.
    const ToolResult result = RunTool(*GetParam().program, Resolved(GetParam().args));
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.err;
    const auto lines = Lines(result.err);
    // This must be an ASSERT, because the next check reads lines[0].
    ASSERT_EQ(lines.size(), 1u) << result.err;
    EXPECT_NE(lines[0].find(GetParam().errorHas), std::string::npos) << lines[0];
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(EntriesIn(dir.Path()) + EntriesIn(dir / "sub"), before);
    EXPECT_EQ(fixture::ReadFileBytes(dir / "song.wav"), song);
}

// Exit code 2 belongs to the rows whose command line is refused, and 1 to those where it is
// understood but a file cannot be read, encoded or written. Empty words do not count as operands:
// MissingOutput passes "" as its second word and still expects "missing OUTPUT".
INSTANTIATE_TEST_SUITE_P(
    Calls, Failures,
    ::testing::Values(
        FailureCase{"NotAWav", &kL3enc, {"@text.wav", "@o.mp3", "-br", "128000"}, 1, "is not a WAV file"},
        FailureCase{"MissingSource", &kL3enc, {"@none.wav", "@o.mp3"}, 1, "cannot read"},
        FailureCase{"SixChannels", &kL3enc, {"@six.wav", "@o.mp3"}, 1, "6 channels"},
        FailureCase{"NoSamples", &kTompg, {"@empty.wav", "@o.mp3", "-B64", "", "-L2"}, 1, "holds no samples"},
        FailureCase{"Adpcm", &kTompg, {"@adpcm.wav", "@o.mp3", "-B64"}, 1, "cannot be encoded"},
        FailureCase{"DoubleFloat", &kDwav2mp3, {"@double.wav", "@o.mp3", "", "", "-_acmgui"}, 1, "cannot be encoded"},
        FailureCase{"RateBeyondRange", &kTompg, {"@fast.wav", "@o.mp3", "-L2"}, 1, "sample rate of 3000000000 Hz"},
        FailureCase{"NoOutputFolder", &kL3enc, {"@song.wav", "@gone/o.mp3"}, 1, "cannot create"},
        FailureCase{"OutputIsAFolder", &kTompg, {"@song.wav", "@sub", "-B64", "-L2"}, 1, "cannot write"},
        FailureCase{"OutputIsTheSource", &kDwav2mp3, {"@song.wav", "@song.wav"}, 1, "is the source itself"},
        FailureCase{"UnknownOption", &kL3enc, {"@song.wav", "@o.mp3", "-fast"}, 2, "unknown option '-fast'"},
        FailureCase{"BitrateOutOfRange", &kL3enc, {"@song.wav", "@o.mp3", "-br", "999"}, 2, "bitrate '999'"},
        FailureCase{"MissingBitrate", &kTompg, {"@song.wav", "@o.mp3", "-B"}, 2, "missing bitrate"},
        FailureCase{"MissingOutput", &kDwav2mp3, {"@song.wav", ""}, 2, "missing OUTPUT"},
        FailureCase{"ExtraOperand", &kL3enc, {"@song.wav", "@o.mp3", "@p.mp3"}, 2, "unexpected argument"},
        FailureCase{"BladeNoOutdir", &kBladeEnc, {"-128", "-quit", "-outdir=@gone/", "@song.wav"}, 1, "cannot create"},
        FailureCase{"BladeNotAWav", &kBladeEnc, {"-128", "@text.wav"}, 1, "is not a WAV file"},
        FailureCase{"BladeBitrate", &kBladeEnc, {"-100", "@song.wav"}, 2, "bitrate '-100'"},
        FailureCase{"BladePriority", &kBladeEnc, {"-prio=Fast", "@song.wav"}, 2, "unknown priority 'Fast'"},
        FailureCase{"BladeNoSources", &kBladeEnc, {"-128", "-quit", "-outdir=/tmp/", ""}, 2, "no SOURCE"}),
    fixture::CaseName());

TEST(Help, EachProgramDescribesItsOptions) {
    for (const auto* program : {&kL3enc, &kTompg, &kDwav2mp3, &kBladeEnc}) {
        const ToolResult result = RunTool(*program, {"--help"});
        EXPECT_EQ(result.exitCode, 0) << *program;
        EXPECT_NE(result.out.find("Usage:"), std::string::npos) << *program;
    }
    EXPECT_NE(RunTool(kTompg, {"--help"}).out.find("-L1     MPEG Layer I"), std::string::npos);
    // BLADEENC_WORKERS is an environment variable and not an option, yet the help has to mention
    // it.
    EXPECT_NE(RunTool(kBladeEnc, {"--help"}).out.find("BLADEENC_WORKERS"), std::string::npos);
}

}  // namespace
}  // namespace corvelle::test
