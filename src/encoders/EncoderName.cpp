// The four encoders: their display names, kinds and executable patterns.
#include "encoders/EncoderName.h"

#include <cctype>

namespace corvelle {
namespace {

char Folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Glob match with "*" and "?", case folded; iterative with one backtrack point.
bool GlobMatches(std::string_view text, std::string_view pattern) {
  std::size_t t = 0, p = 0;
  std::size_t starAt = std::string_view::npos, resumeAt = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = t;
    } else if (p < pattern.size() && (pattern[p] == '?' || Folded(pattern[p]) == Folded(text[t]))) {
      ++p;
      ++t;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;
      t = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

std::string_view EncoderNameOf(EncoderKind kind) {
  switch (kind) {
    case EncoderKind::L3enc: return kL3encName;
    case EncoderKind::Tompg: return kTompgName;
    case EncoderKind::BladeEnc: return kBladeEncName;
    case EncoderKind::Dwav2mp3: break;
  }
  return kDwav2mp3Name;
}

EncoderKind KindOf(const std::string& encoderName) {
  if (encoderName == kL3encName) return EncoderKind::L3enc;
  if (encoderName == kTompgName) return EncoderKind::Tompg;
  if (encoderName == kBladeEncName) return EncoderKind::BladeEnc;
  return EncoderKind::Dwav2mp3;
}

bool IsExactly(const std::string& encoderName, EncoderKind kind) {
  return encoderName == EncoderNameOf(kind);
}

std::string_view ExecutablePattern(EncoderKind kind, PathStyle style) {
  const bool windows = style == PathStyle::Windows;
  switch (kind) {
    case EncoderKind::L3enc: return windows ? "l3e*.exe" : "l3e*";
    case EncoderKind::Tompg: return windows ? "tompg.exe" : "tompg";
    case EncoderKind::BladeEnc: return windows ? "BladeEnc.exe" : "BladeEnc";
    case EncoderKind::Dwav2mp3: break;
  }
  return windows ? "dwav2mp3.exe" : "dwav2mp3";
}

bool MatchesExecutablePattern(const std::string& fileName, EncoderKind kind, PathStyle style) {
  return GlobMatches(fileName, ExecutablePattern(kind, style));
}

}  // namespace corvelle
