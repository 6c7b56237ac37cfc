// The four encoders: their display names, kinds and executable patterns.
#include "encoders/EncoderName.h"

namespace corvelle {

// Translates between an encoder's kind, its display name and its file pattern. The way back from
// text is lossy: KindOf turns any unknown name into Dwav2mp3, while IsExactly compares with the
// one name and has no such fallback.
std::string_view EncoderNameOf(EncoderKind kind) {
  switch (kind) {
    case EncoderKind::L3enc: return kL3encName;
    case EncoderKind::Tompg: return kTompgName;
    case EncoderKind::BladeEnc: return kBladeEncName;
    // Leaves the switch for the return below, which thus also covers a value outside the
    // enumerators.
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

// An empty name gives false here for Dwav2mp3, although KindOf yields that kind.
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

}  // namespace corvelle
