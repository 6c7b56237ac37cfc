// The l3enc command line: SOURCE OUTPUT [-br BITS_PER_SECOND] [-dm] [-hq] [-crc].
#pragma once

#include <string>
#include <vector>

#include "ToolCommand.h"

namespace corvelle {

// args: the words after the program name.
ToolCommand ParseL3encCommand(const std::vector<std::string>& args);
extern const char kL3encHelp[];

}  // namespace corvelle
