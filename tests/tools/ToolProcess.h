// Running the built encoders as child processes, the way a shell script starts them.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace corvelle::test {

// The built programs (paths handed in by the build).
inline const std::string kL3enc = L3ENC_PATH;
inline const std::string kTompg = TOMPG_PATH;
inline const std::string kDwav2mp3 = DWAV2MP3_PATH;
inline const std::string kBladeEnc = BLADEENC_PATH;

struct ToolResult {
    int exitCode = -1;  // 128 + signal for a child ended by a signal
    std::string out;
    std::string err;
};

// Runs program with args (no shell), standard input from stdinPath; waits for its end.
ToolResult RunTool(const std::string& program, const std::vector<std::string>& args,
                   const std::string& stdinPath = "/dev/null");

// As RunTool, but from a forked child that first runs prepare (drop rights, rewire a stream);
// when prepare returns false the child ends with exit code 126 without running program.
ToolResult RunToolPrepared(const std::string& program, const std::vector<std::string>& args,
                           const std::function<bool()>& prepare);

// Starts program with args, output to /dev/null; the caller waits.
pid_t StartTool(const std::string& program, const std::vector<std::string>& args);
// Waits for a started child: its exit code, or 128 + signal.
int WaitTool(pid_t pid);

// Runs program to its end and returns the child's peak resident memory in KiB (-1 when it
// failed or could not run).
long PeakMemoryKb(const std::string& program, const std::vector<std::string>& args);

// The non-empty lines of a text.
std::vector<std::string> Lines(const std::string& text);

}  // namespace corvelle::test
