// BladeEnc: header bits, bitrates, output names and folders, many sources in parallel.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "BladeEncCommandLine.h"
#include "support/NamedCase.h"
#include "support/ScopedEnv.h"
#include "tools/EncoderFixture.h"
#include "tools/StreamCheck.h"
#include "tools/ToolProcess.h"

namespace corvelle::test {
namespace {

// Runs the BladeEnc program on generated WAV files and checks its exit code, its standard error
// and the MP3 files it leaves. Each BladeCase row supplies the options for one run and the stream
// that ExpectStream must find afterwards. The tests on plain EncoderTest cover what a row cannot
// express: several sources, failing sources, a single worker and a user without privileges.
// Sources and output folders must exist before the program starts, so each test makes them first.
// The last test starts no program and calls BladeOutputPath directly.
struct BladeCase {
    const char* name;
    friend void PrintTo(const BladeCase& c, std::ostream* os) { fixture::PrintCaseName(c, os); }
    std::vector<std::string> options;  // before -quit, -outdir= and the source
    StreamExpectation expected;
};

// Whether this process may take on the nice value `nice` (tried in a child, which then ends).
bool MayRaisePriority(int nice) {
    // The attempt needs a process of its own, because an unprivileged process that succeeded or
    // lowered itself could not in general go back, and later tests inherit the priority.
    const pid_t pid = fork();
    // _exit ends the child without running the exit handlers or flushing the stdio buffers it
    // inherited from the test program.
    if (pid == 0) _exit(setpriority(PRIO_PROCESS, 0, nice) == 0 ? 0 : 1);
    int status = 0;
    // A failed fork, a failed wait and a child ended by a signal all count as "may not".
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class BladeEncCases : public EncoderTest, public ::testing::WithParamInterface<BladeCase> {};

TEST_P(BladeEncCases, WritesTheStreamTheOptionsAskFor) {
    const std::string source = Source("S~1.WAV");
    std::filesystem::create_directory(dir / "out");
    std::vector<std::string> args = GetParam().options;
    // The front-end's tail: " -quit ", the folder with its closing separator, an empty word.
    for (const char* word : {"-quit", ""}) args.push_back(word);
    args.push_back("-outdir=" + PathOf("out") + "/");
    args.push_back("");
    args.push_back(source);
    const ToolResult result = RunTool(kBladeEnc, args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto& options = GetParam().options;
    // Standard error must be empty unless the row asks for Highest and this user cannot get it, so
    // the expectation depends on who runs the test.
    const bool highest = std::find(options.begin(), options.end(), "-prio=Highest") != options.end();
    if (highest && !MayRaisePriority(-10))  // a plain user: warned, and the file is still made
        EXPECT_NE(result.err.find("running at Normal"), std::string::npos) << result.err;
    else
        EXPECT_EQ(result.err, "");
    // 2 * 44100 is the number of frames Source() writes at its default rate: two seconds at 44100
    // Hz.
    ExpectStream(dir / "out" / "S~1.mp3", GetParam().expected, 2 * 44100, 44100);
}

// Empty strings keep the places of options that are switched off, and must be ignored. The Lowest
// row expects 22050 Hz although its source has 44100, since 32 kbit/s makes the encoder lower the
// rate; NoOptions expects the same 128 kbit/s as an explicit -128.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, BladeEncCases,
    ::testing::Values(
        BladeCase{"FrontEndDefault", {"-128", "", "", "", "", "-original", "", "-prio=Idle"}, {.kbps = 128}},
        BladeCase{"EveryBit", {"-160", "-mono", "-private", "-crc", "-copyright", "", "-copy", "-prio=Lower"},
                  {.kbps = 160, .mode = kMono, .crc = true, .copyright = true, .original = false, .privateBit = true}},
        BladeCase{"Highest", {"-320", "", "", "", "", "-original", "", "-prio=Highest"}, {.kbps = 320}},
        BladeCase{"Lowest", {"-32", "-mono", "", "-crc", "", "", "", "-prio=Lowest"},
                  {.kbps = 32, .mode = kMono, .sampleRate = 22050, .version = 20, .crc = true}},
        BladeCase{"NoOptions", {}, {.kbps = 128}}),
    fixture::CaseName());

// The two sources lie in different folders, so a program that used one folder for the whole call
// would fail here. The second source has one channel, and its stream must be mono without a -mono
// option.
TEST_F(EncoderTest, BladeEncWritesBesideEachSourceWithoutOutdir) {
    std::filesystem::create_directory(dir / "a");
    const std::string first = Source("a/one.wav");
    const std::string second = Source("two.WAV", 1);
    const ToolResult result = RunTool(kBladeEnc, {"-96", first, second});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // libmp3lame picks 32 kHz for 96 kbit/s stereo, as the lame command does.
    ExpectStream(dir / "a" / "one.mp3", {.kbps = 96, .sampleRate = 32000}, 2 * 44100, 44100);
    ExpectStream(dir / "two.mp3", {.kbps = 96, .mode = kMono}, 2 * 44100, 44100);
}

TEST_F(EncoderTest, BladeEncEncodesTheGoodSourcesWhenOneFails) {
    std::vector<std::string> args{"-128", "-quit", "-outdir=" + PathOf("out")};
    std::filesystem::create_directory(dir / "out");
    for (int i = 0; i < 6; ++i) args.push_back(Source("s" + std::to_string(i) + ".wav"));
    fixture::WriteBytes(dir / "bad.wav", "not a wave file");
    args.push_back(PathOf("bad.wav"));
    // Same stem as s0.wav in another folder: it would overwrite s0.mp3 while that is written.
    std::filesystem::create_directory(dir / "b");
    args.push_back(Source("b/s0.wav"));
    // Eight sources go in: six good ones, bad.wav, and b/s0.wav, whose output name is already
    // taken by s0.wav. The last two must fail without stopping the others.
    const ToolResult result = RunTool(kBladeEnc, args);
    EXPECT_EQ(result.exitCode, 1);
    const auto errors = Lines(result.err);
    // Two failing sources, one line for each.
    ASSERT_EQ(errors.size(), 2u) << result.err;
    for (int i = 0; i < 6; ++i) ExpectStream(dir / "out" / ("s" + std::to_string(i) + ".mp3"), {}, 2 * 44100, 44100);
    EXPECT_FALSE(std::filesystem::exists(dir / "out" / "bad.mp3"));
    // EntriesIn also counts hidden entries, so exactly six means that the failed sources left no
    // part file either.
    EXPECT_EQ(EntriesIn(dir / "out"), 6u);
}

TEST_F(EncoderTest, BladeEncWithOneWorkerGivesTheSameFiles) {
    std::vector<std::string> args{"-128", "-outdir=" + PathOf("")};
    for (int i = 0; i < 3; ++i) args.push_back(Source("s" + std::to_string(i) + ".wav"));
    // The lambda limits the life of `workers` to this one run and still lets the result be const.
    const ToolResult result = [&] {
        fixture::ScopedEnv workers("BLADEENC_WORKERS", "1");
        return RunTool(kBladeEnc, args);
    }();
    ASSERT_EQ(result.exitCode, 0) << result.err;
    for (int i = 0; i < 3; ++i) ExpectStream(dir / ("s" + std::to_string(i) + ".mp3"), {}, 2 * 44100, 44100);
}

// Run as a user who may not raise the priority: a warning, and the file is still made.
TEST_F(EncoderTest, BladeEncWarnsAndEncodesWhenHighestIsNotAllowed) {
    const std::string source = Source("song.wav");
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);  // the plain user writes here
    // A copy the plain user can reach: the build folder may lie in a home closed to others.
    const std::filesystem::path program = dir / "BladeEnc";
    std::filesystem::copy_file(kBladeEnc, program);
    std::filesystem::permissions(program, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                              std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                              std::filesystem::perms::others_exec);
    const ToolResult result = RunToolPrepared(program.string(), {"-128", "-prio=Highest", "-quit", source}, [] {
        // The order matters: setgroups and setgid need the privileges that setuid gives up, so
        // setuid comes last. A run that did not start as root skips all three calls.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) return false;
        // The warning speaks of running at Normal, so the test only makes sense for a process that
        // starts at nice value 0.
        return getpriority(PRIO_PROCESS, 0) == 0;
    });
    if (result.exitCode == 126) GTEST_SKIP() << "cannot run as a plain user at Normal priority here";
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // No warning means the raise worked, which a resource limit can permit even for a plain user.
    if (result.err.empty()) GTEST_SKIP() << "this user may raise the priority";
    const auto lines = Lines(result.err);
    ASSERT_EQ(lines.size(), 1u) << result.err;
    EXPECT_NE(lines[0].find("running at Normal"), std::string::npos) << lines[0];
    ExpectStream(dir / "song.mp3", {}, 2 * 44100, 44100);
}

TEST(BladeOutputPath, NamesTheStemWithMp3) {
    struct Case {
        const char* source;
        std::optional<std::string> folder;
        const char* expected;
    };
    // Only the last extension is replaced: song.take2.wav becomes song.take2.mp3. A leading dot
    // starts a name and not an extension, so .hidden becomes .hidden.mp3. The folder may end in
    // no, one or two separators, and nullopt keeps the source's own folder, which for a bare
    // song.wav means none.
    const Case cases[] = {
        {"/wav/S~1.WAV", "/mp3/", "/mp3/S~1.mp3"},
        {"/wav/S~1.WAV", "/mp3", "/mp3/S~1.mp3"},
        {"/wav/song.take2.wav", "/", "/song.take2.mp3"},
        {"/wav/noext", "/mp3//", "/mp3/noext.mp3"},
        {"/wav/song.wav", std::nullopt, "/wav/song.mp3"},
        {"/song.wav", std::nullopt, "/song.mp3"},
        {"song.wav", std::nullopt, "song.mp3"},
        {"rel/.hidden", std::nullopt, "rel/.hidden.mp3"},
    };
    for (const Case& c : cases) EXPECT_EQ(BladeOutputPath(c.source, c.folder), c.expected) << c.source;
}

}  // namespace
}  // namespace corvelle::test
