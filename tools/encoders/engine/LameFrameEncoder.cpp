// Layer III encoding on libmp3lame: settings, streaming calls and the closing summary frame.
#include "LameFrameEncoder.h"

#include <lame/lame.h>

#include <cstdarg>

#include "EncoderSetupLock.h"
#include "MpegSampleRate.h"

namespace corvelle {
namespace {

// The library's own messages would break the one-line error rule of the tools.
void Silent(const char*, va_list) {}

MPEG_mode LameMode(ChannelMode mode) {
    switch (mode) {
        case ChannelMode::Stereo: return STEREO;
        case ChannelMode::DualChannel: return DUAL_CHANNEL;
        case ChannelMode::Mono: return MONO;
        case ChannelMode::JointStereo:
        case ChannelMode::Auto: break;
    }
    return JOINT_STEREO;
}

// libmp3lame reports MPEG-2.5 as MPEG-2; the rates below 16 kHz tell them apart.
const char* VersionName(int version, int sampleRate) {
    if (version == 1) return "MPEG-1";
    return sampleRate < 16000 ? "MPEG-2.5" : "MPEG-2";
}

ChannelMode ModeOf(MPEG_mode mode) {
    switch (mode) {
        case STEREO: return ChannelMode::Stereo;
        case JOINT_STEREO: return ChannelMode::JointStereo;
        case DUAL_CHANNEL: return ChannelMode::DualChannel;
        case MONO: return ChannelMode::Mono;
        default: return ChannelMode::Auto;
    }
}

}  // namespace

LameFrameEncoder::~LameFrameEncoder() {
    if (lame_) lame_close(lame_);
}

std::optional<std::string> LameFrameEncoder::Start(const StreamShape& shape) {
    std::lock_guard<std::mutex> setup(EncoderSetupLock());
    lame_ = lame_init();
    if (!lame_) return "libmp3lame could not start (out of memory)";
    lame_set_errorf(lame_, Silent);
    lame_set_debugf(lame_, Silent);
    lame_set_msgf(lame_, Silent);
    channels_ = shape.channels;
    lame_set_num_channels(lame_, shape.channels);
    lame_set_in_samplerate(lame_, shape.sampleRate);
    if (const int rate = MpegSampleRate(shape.sampleRate, settings_.version)) lame_set_out_samplerate(lame_, rate);
    lame_set_VBR(lame_, vbr_off);
    lame_set_brate(lame_, RequestedTotalKbps(settings_, shape.channels));
    lame_set_mode(lame_, shape.channels == 1 ? MONO : LameMode(settings_.mode));
    lame_set_quality(lame_, settings_.lameQuality);
    lame_set_error_protection(lame_, settings_.crc ? 1 : 0);
    lame_set_copyright(lame_, settings_.copyright ? 1 : 0);
    lame_set_original(lame_, settings_.original ? 1 : 0);
    lame_set_extension(lame_, settings_.privateBit ? 1 : 0);
    lame_set_findReplayGain(lame_, 0);
    lame_set_bWriteVbrTag(lame_, 1);  // the summary frame lets players cut the encoder delay
    if (lame_init_params(lame_) < 0) {
        return "libmp3lame cannot encode " + std::to_string(shape.channels) + " channel(s) at " +
               std::to_string(shape.sampleRate) + " Hz";
    }
    inRate_ = static_cast<std::size_t>(lame_get_in_samplerate(lame_));
    outRate_ = static_cast<std::size_t>(lame_get_out_samplerate(lame_));
    return std::nullopt;
}

std::size_t LameFrameEncoder::OutputBound(std::size_t frames) const {
    // The library's worst case: 1.25 bytes per coded sample and 7200 more. It codes at the
    // output rate, which for a low source rate is several times the input's.
    const std::size_t coded = (frames * outRate_ + inRate_ - 1) / inRate_;
    return coded + coded / 4 + 7200;
}

bool LameFrameEncoder::Encode(const float* interleaved, std::size_t frames, std::vector<unsigned char>& out) {
    // Planes in the 16-bit range: the library takes them as they are, so a 16-bit source reaches
    // it sample for sample (its ±1.0 float entry points scale by 32767, not 32768).
    left_.resize(frames);
    right_.resize(channels_ == 2 ? frames : 0);
    if (channels_ == 2) {
        for (std::size_t i = 0; i < frames; ++i) {
            left_[i] = interleaved[2 * i] * 32768.0f;
            right_[i] = interleaved[2 * i + 1] * 32768.0f;
        }
    } else {
        for (std::size_t i = 0; i < frames; ++i) left_[i] = interleaved[i] * 32768.0f;
    }
    const std::size_t before = out.size();
    out.resize(before + OutputBound(frames));
    const int made = lame_encode_buffer_float(lame_, left_.data(), channels_ == 2 ? right_.data() : left_.data(),
                                              static_cast<int>(frames), out.data() + before,
                                              static_cast<int>(out.size() - before));
    out.resize(before + (made > 0 ? static_cast<std::size_t>(made) : 0));
    return made >= 0;
}

bool LameFrameEncoder::Finish(std::vector<unsigned char>& out) {
    const std::size_t before = out.size();
    // The flush feeds silence at the input rate, a few dozen input frames at a very low one.
    out.resize(before + OutputBound(64));
    const int made = lame_encode_flush(lame_, out.data() + before, static_cast<int>(out.size() - before));
    out.resize(before + (made > 0 ? static_cast<std::size_t>(made) : 0));
    return made >= 0;
}

std::vector<unsigned char> LameFrameEncoder::FinalLeadingFrame() {
    std::vector<unsigned char> frame(lame_get_lametag_frame(lame_, nullptr, 0));
    if (frame.empty()) return frame;
    const std::size_t size = lame_get_lametag_frame(lame_, frame.data(), frame.size());
    if (size > frame.size()) return {};
    frame.resize(size);
    return frame;
}

std::string LameFrameEncoder::Description() const {
    return std::to_string(lame_get_brate(lame_)) + " kbit/s " + ChannelModeName(ModeOf(lame_get_mode(lame_))) + ", " +
           std::to_string(lame_get_out_samplerate(lame_)) + " Hz, " + VersionName(lame_get_version(lame_), lame_get_out_samplerate(lame_)) +
           " Layer III";
}

}  // namespace corvelle
