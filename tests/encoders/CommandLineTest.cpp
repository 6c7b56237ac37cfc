// Command lines of the four encoders in both path styles.
#include "encoders/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace corvelle {
namespace {

// Sets the fragments in the order in which they must appear on the BladeEnc line.
EncoderOptionSet EveryBladeOptionSet() {
  EncoderOptionSet options;
  options.BladeBitrate = "-128";
  options.Mono = "-mono";
  options.PrivateTag = "-private";
  options.Crc = "-crc";
  options.CopyrightTag = "-copyright";
  options.OriginalTag = "-original";
  options.CopyTag = "-copy";
  options.TaskPriority = "-prio=Idle";
  return options;
}

// For the encoders that take one source and one output file. The BladeEnc tests fill the output
// folder and the source list instead.
CommandLineInput CallInput(std::string encoder, std::string source, std::string output) {
  CommandLineInput input;
  input.encoderPath = std::move(encoder);
  input.sourcePath = std::move(source);
  input.outputPath = std::move(output);
  return input;
}

// Pins the order: encoder, source, output, then bitrate, mode, layer, subbands, model and
// algorithm, with one blank between them.
TEST(CommandLine, WindowsTompgLineIsByteExact) {
  EncoderOptionSet options;
  options.TompgBitrate = "-B128";
  options.TompgMode = "-M1";
  options.TompgLayer = "-L2";
  options.TompgSubbands = "-N8";
  options.TompgModelPerFrame = "-P2";
  options.TompgAlgorithm = "-A1";
  const CommandLineInput input = CallInput("C:\\XING\\TOMPG.EXE", "C:\\WAV\\SONG1.WAV",
                                            "C:\\MP3\\S~1.mp3");
  EXPECT_EQ(BuildCommandLine(EncoderKind::Tompg, options, input, PathStyle::Windows),
            "C:\\XING\\TOMPG.EXE C:\\WAV\\SONG1.WAV C:\\MP3\\S~1.mp3 -B128 -M1 -L2 -N8 -P2 -A1");
}

// Two blanks stand before the first source and one before each further source. The output folder
// gets a closing backslash that the input does not have.
TEST(CommandLine, WindowsBladeLineCarriesEverySourceAfterTwoBlanks) {
  CommandLineInput input;
  input.encoderPath = "C:\\BLADE\\BLADEENC.EXE";
  input.outputFolder = "C:\\MP3";
  input.bladeSources.Add("C:\\WAV\\S~1.WAV");
  const std::string head =
      "C:\\BLADE\\BLADEENC.EXE -128 -mono -private -crc -copyright -original -copy -prio=Idle "
      "-quit -outdir=C:\\MP3\\";
  EXPECT_EQ(BuildCommandLine(EncoderKind::BladeEnc, EveryBladeOptionSet(), input,
                             PathStyle::Windows),
            head + "  C:\\WAV\\S~1.WAV");
  input.bladeSources.Add("C:\\WAV\\T~2.WAV");
  EXPECT_EQ(BuildCommandLine(EncoderKind::BladeEnc, EveryBladeOptionSet(), input,
                             PathStyle::Windows),
            head + "  C:\\WAV\\S~1.WAV C:\\WAV\\T~2.WAV");
  input.outputFolder = "C:";  // a drive root, held as two characters
  // The root must come out as "C:\", with the backslash added, since a bare "C:" means the drive's
  // current folder on Windows.
  EXPECT_NE(BuildCommandLine(EncoderKind::BladeEnc, EncoderOptionSet{}, input, PathStyle::Windows)
                .find(" -quit -outdir=C:\\  C:\\WAV"),
            std::string::npos);
}

// Each fragment brings its own blank even when it is empty. TOMPG, with none of its six set, ends
// in six blanks, and L3ENC has two before "-hq" where an empty one stands. Options that an encoder
// does not use, such as "-crc" for Dwav2mp3, are left out.
TEST(CommandLine, EmptyFragmentsLeaveTheirBlanks) {
  EncoderOptionSet options;
  options.L3encBitrate = "-br 128000";
  options.HighQuality = "-hq";
  options.Crc = "-crc";
  const CommandLineInput input = CallInput("C:\\L3ENC\\L3ENC.EXE", "C:\\WAV\\A.WAV",
                                            "C:\\MP3\\A~1.mp3");
  const struct {
    EncoderKind kind;
    std::string line;
  } cases[] = {
      {EncoderKind::L3enc, "C:\\L3ENC\\L3ENC.EXE C:\\WAV\\A.WAV C:\\MP3\\A~1.mp3 -br 128000  -hq -crc"},
      {EncoderKind::Dwav2mp3, "C:\\L3ENC\\L3ENC.EXE C:\\WAV\\A.WAV C:\\MP3\\A~1.mp3  -hq "},
      {EncoderKind::Tompg, "C:\\L3ENC\\L3ENC.EXE C:\\WAV\\A.WAV C:\\MP3\\A~1.mp3      "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BuildCommandLine(c.kind, options, input, PathStyle::Windows), c.line);
}

// A single quote cannot stand inside single quotes in a POSIX shell, so it is written as '\'':
// close, escaped quote, open again. The semicolon and $(x) stay plain text inside the quotes.
TEST(CommandLine, PosixQuotesEveryPathSoNoNameChangesTheCommand) {
  EncoderOptionSet options;
  options.Downmix = "-dm";
  options.AcmGui = "-_acmgui";
  const CommandLineInput input = CallInput("/opt/enc/dwav2mp3", "/home/u/my dir/it's;$(x).wav",
                                            "/out/m~1.mp3");
  EXPECT_EQ(BuildCommandLine(EncoderKind::Dwav2mp3, options, input, PathStyle::Posix),
            "'/opt/enc/dwav2mp3' '/home/u/my dir/it'\\''s;$(x).wav' '/out/m~1.mp3' -dm  -_acmgui");
}

// The slash is added to the folder before quoting, so it ends up inside the quotes, while
// "-outdir=" stays outside.
TEST(CommandLine, PosixBladeLineQuotesTheOutputFolderAndEachSource) {
  CommandLineInput input;
  input.encoderPath = "/usr/bin/BladeEnc";
  input.outputFolder = "/out dir";
  input.bladeSources.Add("/w/a b.wav");
  input.bladeSources.Add("/w/$(x);.wav");
  EXPECT_EQ(BuildCommandLine(EncoderKind::BladeEnc, EveryBladeOptionSet(), input, PathStyle::Posix),
            "'/usr/bin/BladeEnc' -128 -mono -private -crc -copyright -original -copy -prio=Idle "
            "-quit -outdir='/out dir/'  '/w/a b.wav' '/w/$(x);.wav'");
  // The root already ends in a slash and must not get a second one.
  input.outputFolder = "/";
  EXPECT_NE(BuildCommandLine(EncoderKind::BladeEnc, EncoderOptionSet{}, input, PathStyle::Posix)
                .find(" -quit -outdir='/'  '/w/a b.wav'"),
            std::string::npos);
}

// "-br 128000" must stay unquoted to reach the encoder as two arguments. The other fragment holds
// a semicolon, so it is quoted whole and the shell sees one argument instead of a second command.
// The three blanks between them come from two empty fragments.
TEST(CommandLine, PosixQuotesAFragmentThatIsNoPlainOption) {
  EncoderOptionSet options;
  options.L3encBitrate = "-br 128000";  // stays two words
  options.Crc = "-crc;rm -rf ~";
  const CommandLineInput input = CallInput("/e/l3enc", "/s.wav",
                                            "/t.mp3");
  EXPECT_EQ(BuildCommandLine(EncoderKind::L3enc, options, input, PathStyle::Posix),
            "'/e/l3enc' '/s.wav' '/t.mp3' -br 128000   '-crc;rm -rf ~'");
  // The Windows style adds no quotes and puts the same fragment in as it stands.
  EXPECT_EQ(BuildCommandLine(EncoderKind::L3enc, options, input, PathStyle::Windows),
            "/e/l3enc /s.wav /t.mp3 -br 128000   -crc;rm -rf ~");
}

}  // namespace
}  // namespace corvelle
