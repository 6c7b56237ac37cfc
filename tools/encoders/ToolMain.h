// What the four programs' main functions share: arguments, messages, exit codes, one-file runs.
#pragma once

#include <string>
#include <vector>

#include "ToolCommand.h"

namespace corvelle {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

std::vector<std::string> ArgumentsOf(int argc, char** argv);
// "program: message" as one line on standard error.
void PrintError(const char* program, const std::string& message);
// The help on standard output (0) or the parse error (2) for a command that does not encode.
int AnswerWithoutEncoding(const char* program, const ToolCommand& command, const char* help);
// Encodes the command's one job; the exit status.
int RunSingleJob(const char* program, const ToolCommand& command);

}  // namespace corvelle
