// The four encoders: their display names, kinds and executable patterns.
#pragma once

#include <string>
#include <string_view>

#include "common/PathStyle.h"

namespace corvelle {

inline constexpr std::string_view kL3encName = "Fraunhofer L3ENC";
inline constexpr std::string_view kTompgName = "Xing TOMPG";
inline constexpr std::string_view kDwav2mp3Name = "Denial DWAV2MP3";
inline constexpr std::string_view kBladeEncName = "Blade's MP3 Encoder";

enum class EncoderKind { L3enc, Tompg, Dwav2mp3, BladeEnc };

// The display name of an encoder, as EncoderName holds it.
std::string_view EncoderNameOf(EncoderKind kind);

// The encoder an EncoderName names, compared exactly (case-sensitive). Any other text,
// the empty name of a first start included, takes the DWAV2MP3 branch.
EncoderKind KindOf(const std::string& encoderName);

// True only when encoderName is exactly the display name of kind. For the decisions that name
// one encoder explicitly (the ACM-menu mode of DWAV2MP3), where KindOf's fallback must not apply.
bool IsExactly(const std::string& encoderName, EncoderKind kind);

// The file pattern the chooser offers: "l3e*.exe" ... on Windows, "l3e*" ... natively; the
// chooser's file list matches it without regard to case (widgets/FilePattern).
std::string_view ExecutablePattern(EncoderKind kind, PathStyle style = kNativePathStyle);

}  // namespace corvelle
