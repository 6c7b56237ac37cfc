// What one encoder call asks of the output stream: layer, bitrate, channel mode, header bits.
#pragma once

#include <array>
#include <string>

namespace corvelle {

enum class ChannelMode { Auto, Stereo, JointStereo, DualChannel, Mono };

// Which MPEG version the stream uses: Auto lets the layer's encoder choose from the bitrate.
enum class MpegVersionChoice { Auto, Mpeg1, Mpeg2 };

inline constexpr int kLameDefaultQuality = 3;
inline constexpr int kLameHighQuality = 2;
inline constexpr int kLameFastQuality = 7;

struct EncodeSettings {
    int layer = 3;                    // 3 (libmp3lame), 2 (libtwolame) or 1 (our own Layer I)
    int bitrateKbps = 128;
    bool bitratePerChannel = false;   // bitrateKbps is multiplied by the output channels
    ChannelMode mode = ChannelMode::Auto;
    MpegVersionChoice version = MpegVersionChoice::Auto;
    bool crc = false;
    bool copyright = false;
    bool original = true;
    bool privateBit = false;
    int lameQuality = kLameDefaultQuality;  // LAME's own default
    int layer2PsyModel = 3;           // libtwolame's default model
    int jointBound = 0;               // Layer I joint stereo: subbands coded per channel (4, 8, 12, 16);
                                      // 0 lets the encoder choose frame by frame
};

// The bitrates of MPEG-1 Layer III, which BladeEnc's options and dwav2mp3's menu offer.
inline constexpr std::array<int, 14> kLayer3Kbps{32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};

// "stereo", "joint stereo", "dual channel", "mono", or "auto".
std::string ChannelModeName(ChannelMode mode);

}  // namespace corvelle
