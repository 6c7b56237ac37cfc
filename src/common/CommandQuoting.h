// Quoting of command-line arguments for the shell that runs them.
#pragma once

#include <string>

#include "common/PathStyle.h"

namespace corvelle {

// Posix: the argument in single quotes for /bin/sh, each embedded ' written as \' between them
// ("it's" gives 'it'\''s'), so no blank,
// quote, ";", "$(...)" or newline can change the command. Windows: the argument as it stands
// (short 8.3 paths carry no blanks), which keeps the batch file byte for byte as it was.
std::string QuoteArgument(const std::string& argument, PathStyle style = kNativePathStyle);

}  // namespace corvelle
