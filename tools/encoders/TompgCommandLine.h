// The tompg command line: SOURCE OUTPUT [-B KBITS_PER_CHANNEL] [-M0..-M3] [-L1|-L2] [-N..] [-P0..-P2] [-A1|-A2].
#pragma once

#include <string>
#include <vector>

#include "ToolCommand.h"

namespace corvelle {

ToolCommand ParseTompgCommand(const std::vector<std::string>& args);
extern const char kTompgHelp[];

}  // namespace corvelle
