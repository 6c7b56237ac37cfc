// dwav2mp3: downmix, quality, and the format menu on a terminal or its defaults without one.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "support/NamedCase.h"
#include "tools/EncoderFixture.h"
#include "tools/StreamCheck.h"
#include "tools/ToolProcess.h"

namespace corvelle::test {
namespace {

// Runs dwav2mp3 on a generated WAV file and checks the MP3 it writes, along two paths. The
// parameterised rows go through RunTool, where no terminal is present and the menu option must
// fall back to the defaults. The menu tests go through RunOnTerminal, which starts the program on
// a pseudo-terminal, sends the answers and collects what appears on the screen. Both paths end in
// ExpectStream, which compares the file with the expected stream.
struct Dwav2mp3Case {
    const char* name;
    friend void PrintTo(const Dwav2mp3Case& c, std::ostream* os) { fixture::PrintCaseName(c, os); }
    std::vector<std::string> options;
    StreamExpectation expected;
};

class Dwav2mp3Cases : public EncoderTest, public ::testing::WithParamInterface<Dwav2mp3Case> {};

TEST_P(Dwav2mp3Cases, WritesTheStreamTheOptionsAskFor) {
    const std::string source = Source("song.wav");
    const std::string output = PathOf("S~1.mp3");
    std::vector<std::string> args{source, output};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    const ToolResult result = RunTool(kDwav2mp3, args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ExpectStream(output, GetParam().expected, 2 * 44100, 44100);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, Dwav2mp3Cases,
    ::testing::Values(Dwav2mp3Case{"FrontEndDefault", {"", "", ""}, {.kbps = 128}},
                      Dwav2mp3Case{"DownmixHighQuality", {"-dm", "-hq", ""}, {.kbps = 128, .mode = kMono}},
                      // Standard input is not a terminal: no menu, the defaults.
                      Dwav2mp3Case{"MenuWithoutTerminal", {"", "", "-_acmgui"}, {.kbps = 128}}),
    fixture::CaseName());

// Runs dwav2mp3 -_acmgui on a pseudo-terminal, types the answers, and returns its exit code.
int RunOnTerminal(const std::vector<std::string>& args, const std::string& answers, std::string& screen) {
    int master = -1;
    // forkpty makes the new terminal the child's standard input, output and error, which lets the
    // program see a terminal and show its menu.
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        // execv wants pointers to non-const char but does not change the strings, and the list
        // must end with a null pointer.
        std::vector<char*> argv{const_cast<char*>(kDwav2mp3.c_str())};
        for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(kDwav2mp3.c_str(), argv.data());
        // Reached only when execv fails; the caller then sees exit code 127 instead of 0.
        _exit(127);
    }
    if (pid < 0) return -1;
    // The answers are sent before any question appears; the terminal keeps them until the program
    // reads its input.
    if (write(master, answers.data(), answers.size()) != static_cast<ssize_t>(answers.size())) return -1;
    char buffer[4096];
    // The screen has to be drained before waitpid: a child that fills the terminal's buffer would
    // block on its output and never end.
    for (;;) {
        const ssize_t got = read(master, buffer, sizeof buffer);
        if (got <= 0) break;  // EIO once the child has closed the terminal
        screen.append(buffer, static_cast<std::size_t>(got));
    }
    close(master);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(EncoderTest, Dwav2mp3MenuOnATerminalChoosesBitrateAndMode) {
    const std::string source = Source("song.wav");
    const std::string output = PathOf("S~1.mp3");
    std::string screen;
    // 12th bitrate (224), then a wrong answer, then the 1st mode (stereo).
    ASSERT_EQ(RunOnTerminal({source, output, "", "", "-_acmgui"}, "12\n9\n1\n", screen), 0) << screen;
    EXPECT_NE(screen.find("Bitrate (kbit/s)"), std::string::npos) << screen;
    // The range 1 to 4 shows that the 9 was refused by the mode question, not by the bitrate
    // question.
    EXPECT_NE(screen.find("Please type a number from 1 to 4."), std::string::npos) << screen;
    ExpectStream(output, {.kbps = 224, .mode = kStereo}, 2 * 44100, 44100);
}

TEST_F(EncoderTest, Dwav2mp3MenuAsksNoModeForAMonoResult) {
    const std::string source = Source("song.wav");
    const std::string output = PathOf("S~1.mp3");
    std::string screen;
    // The single empty line accepts the default of 128 kbit/s. -dm already settles the mode; a
    // second question would find no answer and leave the read loop waiting.
    ASSERT_EQ(RunOnTerminal({source, output, "-dm", "", "-_acmgui"}, "\n", screen), 0) << screen;
    EXPECT_EQ(screen.find("Channel mode"), std::string::npos) << screen;
    ExpectStream(output, {.kbps = 128, .mode = kMono}, 2 * 44100, 44100);
}

}  // namespace
}  // namespace corvelle::test
