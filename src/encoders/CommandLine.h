// The command lines of the four encoders.
#pragma once

#include <string>
#include <vector>

#include "common/PathStyle.h"
#include "encoders/EncoderName.h"
#include "encoders/EncoderOptionSet.h"

namespace corvelle {

// BladeEnc's source list, which grows by one source per planned file.
class BladeSourceList {
 public:
  void Add(const std::string& sourcePath) { paths_.push_back(sourcePath); }
  // Each source as one blank and its path, so the text begins with a blank.
  std::string Text(PathStyle style = kNativePathStyle) const;

 private:
  std::vector<std::string> paths_;
};

// The paths of one call, in the (short) forms the encoder receives.
struct CommandLineInput {
  std::string encoderPath;   // E
  std::string sourcePath;    // S; not used by BladeEnc
  std::string outputPath;    // T; not used by BladeEnc
  std::string outputFolder;  // BladeEnc's "-outdir=" folder, without its closing separator
  BladeSourceList bladeSources;
};

// E, S, T and the profile's fragments (BladeEnc: E, the fragments, " -quit ", "-outdir=" with
// the output folder and a closing separator, one blank, then the source list), joined with
// single blanks, empty fragments included.
// Windows style: the pieces as they stand, byte for byte. Posix style: every path is quoted for
// the shell, and a fragment holding anything but letters, digits, blanks and "-=_.+" (only a
// hand-edited settings text can) is quoted as one argument, so it cannot change the command.
std::string BuildCommandLine(EncoderKind kind, const EncoderOptionSet& options,
                             const CommandLineInput& input, PathStyle style = kNativePathStyle);

}  // namespace corvelle
