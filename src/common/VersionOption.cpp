// The "--version" answer of the tool set's programs.
#include "common/VersionOption.h"

#include <cstdio>
#include <cstring>

#ifndef CORVELLE_VERSION
#error "the build defines CORVELLE_VERSION"
#endif

namespace corvelle {

const char* ToolSetVersion() { return CORVELLE_VERSION; }

bool AnswerVersionOption(int argc, char** argv, const char* program, const char* ownVersion) {
  // The count is tested first, so argv[1] exists when it is compared, and further arguments turn
  // the option off.
  if (argc != 2 || std::strcmp(argv[1], "--version") != 0) return false;
  if (ownVersion != nullptr)
    std::printf("%s %s (Corvelle tool set %s)\n", program, ownVersion, ToolSetVersion());
  else
    std::printf("%s (Corvelle tool set) %s\n", program, ToolSetVersion());
  // Pushes the line out now, as output to a pipe is otherwise held in a buffer.
  std::fflush(stdout);
  return true;
}

}  // namespace corvelle
