// The BladeEnc command line: [-32 ... -320] [-mono] [header bits] [-prio=...] [-quit] [-outdir=FOLDER] SOURCE...
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ToolCommand.h"

namespace corvelle {

ToolCommand ParseBladeEncCommand(const std::vector<std::string>& args);
extern const char kBladeEncHelp[];

// Where a source's MP3 goes: FOLDER/stem.mp3, or beside the source without a folder. The stem
// is the file name without its last extension.
std::string BladeOutputPath(const std::string& source, const std::optional<std::string>& outputFolder);

}  // namespace corvelle
