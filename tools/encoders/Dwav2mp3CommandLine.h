// The dwav2mp3 command line: SOURCE OUTPUT [-dm] [-hq] [-_acmgui].
#pragma once

#include <string>
#include <vector>

#include "ToolCommand.h"

namespace corvelle {

ToolCommand ParseDwav2mp3Command(const std::vector<std::string>& args);
extern const char kDwav2mp3Help[];

// The format dwav2mp3 writes unless the menu chooses another.
inline constexpr int kDwav2mp3DefaultKbps = 128;

}  // namespace corvelle
