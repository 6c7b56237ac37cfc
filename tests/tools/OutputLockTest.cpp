// The output is written under a hidden name held under flock and appears at its path only when
// complete; an interrupted encode leaves no file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "common/PartialOutputName.h"
#include "support/NamedCase.h"
#include "tools/EncoderFixture.h"
#include "tools/Mp3Inspect.h"
#include "tools/ToolProcess.h"

namespace corvelle::test {
namespace {

struct LockCase {
    const char* name;
    friend void PrintTo(const LockCase& c, std::ostream* os) { fixture::PrintCaseName(c, os); }
    const std::string* program;
    std::vector<std::string> args;  // "@name" stands for that entry of the test folder
    std::vector<std::string> outputs;
};

// True when another open of the file cannot take the exclusive lock: what the front-end's probe sees.
bool LockedByWriter(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    const bool locked = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return locked;
}

// The hidden file in `folder` under which the output `name` is being written.
std::optional<std::string> PartialOf(const std::filesystem::path& folder, const std::string& name) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (IsPartialOutputOf(entry.path().filename().string(), name)) return entry.path().string();
    return std::nullopt;
}

class OutputLock : public EncoderTest, public ::testing::WithParamInterface<LockCase> {
protected:
    void SetUp() override {
        // Five minutes of silence, stored as a hole: long enough to catch the encoder at work.
        fixture::WavShape shape;
        shape.dataBytes = 5ull * 60 * 44100 * 4;
        fixture::WriteWav(dir / "long.wav", shape);
        fixture::WriteWav(dir / "long2.wav", shape);
    }
    // Starts the encoder and stops it once every output has its first bytes (the lock comes
    // before them); false if it ended first.
    bool StartAndFreezeWhenWriting(pid_t& pid) {
        pid = StartTool(*GetParam().program, Resolved(GetParam().args));
        for (;;) {
            bool all = true;
            for (const auto& name : GetParam().outputs) {
                const auto partial = PartialOf(dir.Path(), name);
                std::error_code error;
                all = all && partial && std::filesystem::file_size(*partial, error) > 0 && !error;
            }
            if (all) break;
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        kill(pid, SIGSTOP);
        int status = 0;
        return waitpid(pid, &status, WUNTRACED) == pid && WIFSTOPPED(status);
    }
};

TEST_P(OutputLock, IsHeldWhileWritingAndTheOutputAppearsOnlyWhenComplete) {
    pid_t pid = -1;
    ASSERT_TRUE(StartAndFreezeWhenWriting(pid)) << "the encoder ended before it could be watched";
    for (const auto& name : GetParam().outputs) {
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name << " is there before it is complete";
        EXPECT_TRUE(LockedByWriter(*PartialOf(dir.Path(), name))) << name;
    }
    kill(pid, SIGCONT);
    EXPECT_EQ(WaitTool(pid), 0);
    for (const auto& name : GetParam().outputs) {
        EXPECT_FALSE(LockedByWriter(PathOf(name))) << name;
        EXPECT_GT(std::filesystem::file_size(dir / name), 0u) << name;
        EXPECT_FALSE(PartialOf(dir.Path(), name)) << name;
    }
}

TEST_P(OutputLock, InterruptedEncodeRemovesItsOutput) {
    pid_t pid = -1;
    ASSERT_TRUE(StartAndFreezeWhenWriting(pid)) << "the encoder ended before it could be watched";
    kill(pid, SIGTERM);
    kill(pid, SIGCONT);
    EXPECT_EQ(WaitTool(pid), 128 + SIGTERM);
    EXPECT_EQ(EntriesIn(dir.Path()), 2u) << "only the sources stay";
}

INSTANTIATE_TEST_SUITE_P(
    Encoders, OutputLock,
    ::testing::Values(LockCase{"L3enc", &kL3enc, {"@long.wav", "@o.mp3", "-br", "128000", "", "-hq", ""}, {"o.mp3"}},
                      LockCase{"TompgLayerTwo", &kTompg, {"@long.wav", "@o.mp3", "-B64", "-L2"}, {"o.mp3"}},
                      LockCase{"Dwav2mp3", &kDwav2mp3, {"@long.wav", "@o.mp3", "", "", ""}, {"o.mp3"}},
                      LockCase{"BladeEncTwoWorkers", &kBladeEnc, {"-128", "-quit", "-outdir=@", "@long.wav", "@long2.wav"},
                               {"long.mp3", "long2.mp3"}}),
    fixture::CaseName());

// A reader that goes away (standard output a pipe nobody reads) must not end BladeEnc while
// another source's file is still half written.
TEST_F(EncoderTest, ClosedStandardOutputCutsNoFileShort) {
    Source("short.wav");
    fixture::WavShape silence;
    silence.dataBytes = 60ull * 44100 * 4;
    fixture::WriteWav(dir / "long.wav", silence);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    const ToolResult result = RunToolPrepared(kBladeEnc, {"-128", PathOf("short.wav"), PathOf("long.wav")}, [&] {
        signal(SIGPIPE, SIG_DFL);
        return dup2(ends[1], STDOUT_FILENO) == STDOUT_FILENO;
    });
    close(ends[1]);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    for (const auto& [name, frames] : {std::pair{"short.mp3", 2 * 44100}, std::pair{"long.mp3", 60 * 44100}}) {
        const auto audio = Decode(dir / name);
        ASSERT_TRUE(audio.has_value()) << name;
        EXPECT_NEAR(static_cast<double>(audio->Frames()), frames, 1152) << name;
    }
}

}  // namespace
}  // namespace corvelle::test
