// Each encoder's profile: the option fields it takes, in command-line order.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "encoders/EncoderName.h"
#include "encoders/EncoderOptionSet.h"

namespace corvelle {

// Lists for each encoder which EncoderOptionSet members go on its command line, as member pointers
// that ProfileFragments reads through ProfileFields. Array order is argument order, so moving an
// entry here reorders the command.
inline constexpr OptionField kL3encProfile[] = {
    &EncoderOptionSet::L3encBitrate, &EncoderOptionSet::Downmix, &EncoderOptionSet::HighQuality,
    &EncoderOptionSet::Crc};
inline constexpr OptionField kTompgProfile[] = {
    &EncoderOptionSet::TompgBitrate,  &EncoderOptionSet::TompgMode,
    &EncoderOptionSet::TompgLayer,    &EncoderOptionSet::TompgSubbands,
    &EncoderOptionSet::TompgModelPerFrame, &EncoderOptionSet::TompgAlgorithm};
// Has no bitrate field, in line with BitrateTableFor, which returns nullptr for this kind.
inline constexpr OptionField kDwav2mp3Profile[] = {
    &EncoderOptionSet::Downmix, &EncoderOptionSet::HighQuality, &EncoderOptionSet::AcmGui};
// Crc is shared with the L3enc profile, so both read the same stored fragment.
inline constexpr OptionField kBladeEncProfile[] = {
    &EncoderOptionSet::BladeBitrate, &EncoderOptionSet::Mono,         &EncoderOptionSet::PrivateTag,
    &EncoderOptionSet::Crc,          &EncoderOptionSet::CopyrightTag, &EncoderOptionSet::OriginalTag,
    &EncoderOptionSet::CopyTag,      &EncoderOptionSet::TaskPriority};

// The span views one of the static arrays above, so it stays valid for the whole run.
std::span<const OptionField> ProfileFields(EncoderKind kind);

// The encoder's fragments in profile order, empty ones included.
std::vector<std::string> ProfileFragments(const EncoderOptionSet& options, EncoderKind kind);

}  // namespace corvelle
