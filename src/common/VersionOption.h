// The "--version" answer every program of the tool set gives before it does anything else.
#pragma once

namespace corvelle {

// The tool set's version, as the build gives it.
const char* ToolSetVersion();

// When the only argument is "--version": prints "program (Corvelle tool set) VERSION" (and the
// program's own version after it when it has one) on standard output and returns true. The
// check comes before any window or display is touched, so it works without a screen and shows
// that the program and its libraries load.
bool AnswerVersionOption(int argc, char** argv, const char* program, const char* ownVersion = nullptr);

}  // namespace corvelle
