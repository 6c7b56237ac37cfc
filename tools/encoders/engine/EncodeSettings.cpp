// Names of the channel modes for messages and menus.
#include "EncodeSettings.h"

namespace corvelle {

std::string ChannelModeName(ChannelMode mode) {
    switch (mode) {
        case ChannelMode::Stereo: return "stereo";
        case ChannelMode::JointStereo: return "joint stereo";
        case ChannelMode::DualChannel: return "dual channel";
        case ChannelMode::Mono: return "mono";
        case ChannelMode::Auto: break;
    }
    return "auto";
}

}  // namespace corvelle
