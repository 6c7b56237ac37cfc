// The command lines of the four encoders.
#include "encoders/CommandLine.h"

#include <cctype>

#include "common/CommandQuoting.h"
#include "common/FileSpec.h"
#include "encoders/EncoderProfiles.h"

namespace corvelle {
namespace {

bool IsPlainFragment(const std::string& fragment) {
  for (char c : fragment) {
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) != 0 || c == ' ' || c == '-' ||
                       c == '=' || c == '_' || c == '.' || c == '+';
    if (!plain) return false;
  }
  return true;
}

// Known fragments go on the line as they are ("-br 128000" stays two words).
std::string FragmentArgument(const std::string& fragment, PathStyle style) {
  if (style == PathStyle::Windows || IsPlainFragment(fragment)) return fragment;
  return QuoteArgument(fragment, style);
}

}  // namespace

std::string BladeSourceList::Text(PathStyle style) const {
  std::string text;
  for (const std::string& path : paths_) text += ' ' + QuoteArgument(path, style);
  return text;
}

std::string BuildCommandLine(EncoderKind kind, const EncoderOptionSet& options,
                             const CommandLineInput& input, PathStyle style) {
  std::string line = QuoteArgument(input.encoderPath, style);
  if (kind != EncoderKind::BladeEnc) {
    line += ' ' + QuoteArgument(input.sourcePath, style);
    line += ' ' + QuoteArgument(input.outputPath, style);
  }
  for (const std::string& fragment : ProfileFragments(options, kind))
    line += ' ' + FragmentArgument(fragment, style);
  if (kind == EncoderKind::BladeEnc) {
    // The folder path rule with an empty name gives the folder with one closing separator.
    line += " -quit -outdir=" + QuoteArgument(JoinFolderFile(input.outputFolder, "", style), style);
    line += ' ' + input.bladeSources.Text(style);
  }
  return line;
}

}  // namespace corvelle
