// Layer II encoding on libtwolame: settings, bitrate choice and streaming calls.
#include "TwolameFrameEncoder.h"

#include <twolame.h>

#include <cstdlib>
#include <initializer_list>

#include "EncoderSetupLock.h"
#include "MpegSampleRate.h"

namespace corvelle {
namespace {

// Drives one libtwolame stream from settings to finished Layer II frames. Start must succeed
// before any encoding: it creates the handle, picks a permitted bitrate, passes on the settings
// and works out the longest frame. Encode and Finish use that frame size to reserve room at the
// end of the caller's buffer, then trim it to what the library wrote. The handle belongs to the
// object and lives until its destructor.
TWOLAME_MPEG_mode TwolameMode(ChannelMode mode, int channels) {
    if (channels == 1) return TWOLAME_MONO;
    switch (mode) {
        case ChannelMode::Stereo: return TWOLAME_STEREO;
        case ChannelMode::JointStereo: return TWOLAME_JOINT_STEREO;
        case ChannelMode::DualChannel: return TWOLAME_DUAL_CHANNEL;
        // One channel has already returned above, so for two channels both of these end as joint
        // stereo.
        case ChannelMode::Mono:
        case ChannelMode::Auto: break;
    }
    return TWOLAME_JOINT_STEREO;
}

ChannelMode ModeOf(TWOLAME_MPEG_mode mode) {
    switch (mode) {
        case TWOLAME_STEREO: return ChannelMode::Stereo;
        case TWOLAME_JOINT_STEREO: return ChannelMode::JointStereo;
        case TWOLAME_DUAL_CHANNEL: return ChannelMode::DualChannel;
        case TWOLAME_MONO: return ChannelMode::Mono;
        default: return ChannelMode::Auto;
    }
}

}  // namespace

// The strict comparison keeps the lower rate on a tie, since the lists ascend. For MPEG-1 stereo a
// wish of 104 is 8 away from both 96 and 112 and gives 96; for MPEG-1 mono a wish of 300 gives
// 192.
int NearestLayer2Kbps(int wishedKbps, bool mpeg1, int channels) {
    static const std::initializer_list<int> mpeg1Rates = {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
    static const std::initializer_list<int> mpeg2Rates = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    int best = 0;
    for (const int rate : mpeg1 ? mpeg1Rates : mpeg2Rates) {
        if (mpeg1 && channels == 2 && (rate == 32 || rate == 48 || rate == 56 || rate == 80)) continue;
        if (mpeg1 && channels == 1 && rate >= 224) continue;
        // best == 0 means nothing is chosen yet, so the first permitted rate is taken whatever its
        // distance. Without that test a wish of 10 for MPEG-1 stereo would stay at 0, which is
        // nearer than 64.
        if (best == 0 || std::abs(rate - wishedKbps) < std::abs(best - wishedKbps)) best = rate;
    }
    return best;
}

TwolameFrameEncoder::~TwolameFrameEncoder() {
    if (twolame_) twolame_close(&twolame_);
}

int TwolameFrameEncoder::InputRateFor(int sourceRate) const {
    // Auto is resolved to MPEG-1 first, so the result is a real rate and not the 0 that means the
    // encoder picks. A 22050 Hz source gives 44100 unless MPEG-2 is asked, when it stays at 22050.
    return MpegSampleRate(sourceRate, FixedMpegVersion(settings_.version));
}

std::optional<std::string> TwolameFrameEncoder::Start(const StreamShape& shape) {
    // Held until Start returns, so the creation and the whole parameter setup run under the lock;
    // the encoding calls do not take it.
    std::lock_guard<std::mutex> setup(EncoderSetupLock());
    twolame_ = twolame_init();
    if (!twolame_) return "libtwolame could not start (out of memory)";
    const bool mpeg1 = FixedMpegVersion(settings_.version) == MpegVersionChoice::Mpeg1;
    const int kbps = NearestLayer2Kbps(RequestedTotalKbps(settings_, shape.channels), mpeg1, shape.channels);
    twolame_set_verbosity(twolame_, 0);
    twolame_set_num_channels(twolame_, shape.channels);
    twolame_set_in_samplerate(twolame_, shape.sampleRate);
    // Input and output rates are equal, so the shape must already carry a rate that fits the
    // chosen version, as InputRateFor supplies.
    twolame_set_out_samplerate(twolame_, shape.sampleRate);
    twolame_set_version(twolame_, mpeg1 ? TWOLAME_MPEG1 : TWOLAME_MPEG2);
    twolame_set_mode(twolame_, TwolameMode(settings_.mode, shape.channels));
    twolame_set_bitrate(twolame_, kbps);
    twolame_set_psymodel(twolame_, settings_.layer2PsyModel);
    twolame_set_error_protection(twolame_, settings_.crc ? 1 : 0);
    twolame_set_copyright(twolame_, settings_.copyright ? 1 : 0);
    twolame_set_original(twolame_, settings_.original ? 1 : 0);
    twolame_set_extension(twolame_, settings_.privateBit ? 1 : 0);
    // On failure the handle stays in twolame_ and is released by the destructor.
    if (twolame_init_params(twolame_) != 0) {
        return "libtwolame cannot encode " + std::to_string(shape.channels) + " channel(s) at " +
               std::to_string(shape.sampleRate) + " Hz and " + std::to_string(kbps) + " kbit/s";
    }
    // A frame of 1152 samples takes 144 * bitrate / rate bytes, and the added byte covers the
    // division's remainder. At 192 kbit/s and 44100 Hz the quotient is 626, so the bound is 627.
    frameBytes_ = 144000 * static_cast<std::size_t>(twolame_get_bitrate(twolame_)) /
                      static_cast<std::size_t>(shape.sampleRate) + 1;
    description_ = std::to_string(twolame_get_bitrate(twolame_)) + " kbit/s " +
                   ChannelModeName(ModeOf(twolame_get_mode(twolame_))) + ", " + std::to_string(shape.sampleRate) +
                   " Hz, " + (mpeg1 ? "MPEG-1" : "MPEG-2") + " Layer II";
    return std::nullopt;
}

std::size_t TwolameFrameEncoder::OutputBound(std::size_t frames) const {
    // Whole frames of 1152 samples, each up to 144 * bitrate / rate bytes: 1728 at 384 kbit/s
    // and 32 kHz, more than a byte per sample. Two frames more for the samples held back.
    return ((frames + TWOLAME_SAMPLES_PER_FRAME - 1) / TWOLAME_SAMPLES_PER_FRAME + 2) * frameBytes_;
}

// Appends to out and leaves earlier bytes in place. Zero bytes made is still success, as the
// library may hold samples back until a frame is full; on an error out returns to its former
// length.
bool TwolameFrameEncoder::Encode(const float* interleaved, std::size_t frames, std::vector<unsigned char>& out) {
    const std::size_t before = out.size();
    out.resize(before + OutputBound(frames));
    const int made = twolame_encode_buffer_float32_interleaved(twolame_, interleaved, static_cast<int>(frames),
                                                               out.data() + before, static_cast<int>(out.size() - before));
    out.resize(before + (made > 0 ? static_cast<std::size_t>(made) : 0));
    return made >= 0;
}

bool TwolameFrameEncoder::Finish(std::vector<unsigned char>& out) {
    const std::size_t before = out.size();
    // No new samples come in here, so the bound for one frame, which includes two spare ones, is
    // the room given to the flush.
    out.resize(before + OutputBound(TWOLAME_SAMPLES_PER_FRAME));
    const int made = twolame_encode_flush(twolame_, out.data() + before, static_cast<int>(out.size() - before));
    out.resize(before + (made > 0 ? static_cast<std::size_t>(made) : 0));
    return made >= 0;
}

}  // namespace corvelle
