// posix_spawn-based start and wait of the encoder programs, with captured output.
#include "ToolProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "support/Mp3Fixture.h"

// Starts programs in two ways: through posix_spawn, or through fork and execv when the child has
// to run a callback first. Collect wraps either one, giving the child temporary files for its
// output, waiting for it and reading them back. Children inherit this process's environment. A pid
// from StartTool must be waited for once by the caller, or the ended child stays a zombie.
extern char** environ;

namespace corvelle::test {
namespace {

// The pointers borrow from program and args, so both must outlive the array. The closing null is
// how exec finds the end.
std::vector<char*> Argv(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    return argv;
}

pid_t Spawn(const std::string& program, const std::vector<std::string>& args, const std::string& in,
            const std::string& out, const std::string& err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    auto argv = Argv(program, args);
    pid_t pid = -1;
    // posix_spawn returns its error instead of setting errno, and pid is not reliable after a
    // failure, so it is put back to -1.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

std::string TempName(const char* what) {
    // A writable array, because mkstemp replaces the X's in place. The empty file it creates
    // reserves the name until Collect removes it.
    char name[] = "/tmp/corvelle-tool-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    return std::string(name) + what;
}

// Runs start(out, err) for a child writing to those files, waits for it and collects its output.
ToolResult Collect(const std::function<pid_t(const std::string&, const std::string&)>& start) {
    const std::string base = TempName("");
    const std::string out = base + ".out", err = base + ".err";
    ToolResult result;
    const pid_t pid = start(out, err);
    // A failed start leaves exitCode at -1. The test also matters because waitpid(-1) would wait
    // for any child. The files are read only after the wait, when the child has finished writing.
    if (pid > 0) result.exitCode = WaitTool(pid);
    result.out = fixture::ReadFileBytes(out);
    result.err = fixture::ReadFileBytes(err);
    std::remove(base.c_str());
    std::remove(out.c_str());
    std::remove(err.c_str());
    return result;
}

// The descriptor made by dup2 stays open after the one from open is closed.
bool Redirect(int fd, const std::string& path, int flags) {
    const int opened = open(path.c_str(), flags, 0666);
    return opened >= 0 && dup2(opened, fd) == fd && close(opened) == 0;
}

}  // namespace

ToolResult RunTool(const std::string& program, const std::vector<std::string>& args, const std::string& stdinPath) {
    return Collect([&](const std::string& out, const std::string& err) { return Spawn(program, args, stdinPath, out, err); });
}

ToolResult RunToolPrepared(const std::string& program, const std::vector<std::string>& args,
                           const std::function<bool()>& prepare) {
    return Collect([&](const std::string& out, const std::string& err) {
        auto argv = Argv(program, args);
        const pid_t pid = fork();
        // The parent, or a failed fork with -1, goes back to Collect; everything below runs in the
        // child.
        if (pid != 0) return pid;
        // Made before prepare, so that a child without rights can still write them.
        const int flags = O_WRONLY | O_CREAT | O_TRUNC;
        if (!Redirect(0, "/dev/null", O_RDONLY) || !Redirect(1, out, flags) || !Redirect(2, err, flags)) _exit(126);
        if (!prepare()) _exit(126);
        // Returns only on failure. _exit then ends the child without flushing stdio buffers copied
        // from the parent.
        execv(program.c_str(), argv.data());
        _exit(127);
    });
}

pid_t StartTool(const std::string& program, const std::vector<std::string>& args) {
    return Spawn(program, args, "/dev/null", "/dev/null", "/dev/null");
}

int WaitTool(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // For example, SIGKILL (9) gives 137. With no wait options, a child not ended by a signal has
    // exited, so WEXITSTATUS is valid.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

long PeakMemoryKb(const std::string& program, const std::vector<std::string>& args) {
    const pid_t pid = StartTool(program, args);
    if (pid <= 0) return -1;
    int status = 0;
    struct rusage usage {};
    // wait4 reports the usage of this one child, where RUSAGE_CHILDREN would mix in earlier ones.
    while (wait4(pid, &status, 0, &usage) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace corvelle::test
