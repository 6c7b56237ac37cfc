// Each encoder's profile: the option fields it takes, in command-line order.
#include "encoders/EncoderProfiles.h"

namespace corvelle {

std::span<const OptionField> ProfileFields(EncoderKind kind) {
  switch (kind) {
    case EncoderKind::L3enc: return kL3encProfile;
    case EncoderKind::Tompg: return kTompgProfile;
    case EncoderKind::BladeEnc: return kBladeEncProfile;
    case EncoderKind::Dwav2mp3: break;
  }
  return kDwav2mp3Profile;
}

std::vector<std::string> ProfileFragments(const EncoderOptionSet& options, EncoderKind kind) {
  std::vector<std::string> fragments;
  for (OptionField field : ProfileFields(kind)) fragments.push_back(options.*field);
  return fragments;
}

}  // namespace corvelle
