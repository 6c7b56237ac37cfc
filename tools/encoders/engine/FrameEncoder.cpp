// The choice of frame encoder and the bitrate rule shared by both layers.
#include "FrameEncoder.h"

#include "LameFrameEncoder.h"
#include "Layer1FrameEncoder.h"
#include "TwolameFrameEncoder.h"

namespace corvelle {

std::unique_ptr<FrameEncoder> MakeFrameEncoder(const EncodeSettings& settings) {
    if (settings.layer == 3) return std::make_unique<LameFrameEncoder>(settings);
    if (settings.layer == 2) return std::make_unique<TwolameFrameEncoder>(settings);
    if (settings.layer == 1) return std::make_unique<Layer1FrameEncoder>(settings);
    return nullptr;
}

int RequestedTotalKbps(const EncodeSettings& settings, int outputChannels) {
    return settings.bitratePerChannel ? settings.bitrateKbps * outputChannels : settings.bitrateKbps;
}

}  // namespace corvelle
