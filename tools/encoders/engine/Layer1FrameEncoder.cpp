// Layer I frames: 384 samples per channel in 32 subbands of 12, scale factors, allocation,
// header and optional CRC-16, with padding slots keeping the average bitrate exact.
#include "Layer1FrameEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "MpegSampleRate.h"

namespace corvelle {
namespace {

constexpr int kMpeg1Kbps[] = {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448};
constexpr int kMpeg2Kbps[] = {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256};
constexpr int kSlotsPerFrame = 12;
constexpr int kMaskingLead = 305;  // the masking window starts this far before the frame's new samples
// A channel coded from the joint band plays it at most twice as loud (three scale factor steps).
constexpr double kMostIntensityGain = 2.0;
constexpr double kMostIntensityShift = 3.0;
constexpr float kLog2Of10 = 3.3219281f;

int BitrateIndex(int kbps, bool mpeg1) {
    const int* rates = mpeg1 ? kMpeg1Kbps : kMpeg2Kbps;
    for (int i = 0; i < 14; ++i)
        if (rates[i] == kbps) return i + 1;
    return 0;
}

int RateIndex(int rate, bool mpeg1) {
    const int full = mpeg1 ? rate : 2 * rate;
    return full == 44100 ? 0 : full == 48000 ? 1 : full == 32000 ? 2 : 3;
}

// Bits are written most significant first, as the stream stores them.
class BitWriter {
public:
    explicit BitWriter(unsigned char* out) : out_(out) {}
    void Put(unsigned value, int width) {
        acc_ = (acc_ << width) | value;
        pending_ += width;
        while (pending_ >= 8) {
            pending_ -= 8;
            out_[at_++] = static_cast<unsigned char>(acc_ >> pending_);
        }
    }
    void Flush() {
        if (pending_ > 0) out_[at_++] = static_cast<unsigned char>(acc_ << (8 - pending_));
        pending_ = 0;
    }
    std::size_t BitPosition() const { return at_ * 8 + static_cast<std::size_t>(pending_); }

private:
    unsigned char* out_;
    std::uint64_t acc_ = 0;
    int pending_ = 0;
    std::size_t at_ = 0;
};

int Bit(const unsigned char* bytes, std::size_t bit) { return (bytes[bit >> 3] >> (7 - (bit & 7))) & 1; }

// CRC-16 with the polynomial 0x8005, started at 0xFFFF, over bits [first, end).
unsigned Crc16(const unsigned char* bytes, std::size_t first, std::size_t end, unsigned crc) {
    for (std::size_t bit = first; bit < end; ++bit) {
        const unsigned carry = ((crc >> 15) & 1u) ^ static_cast<unsigned>(Bit(bytes, bit));
        crc = (crc << 1) & 0xFFFFu;
        if (carry) crc ^= 0x8005u;
    }
    return crc;
}

unsigned Quantise(float normalised, int allocation) {
    const int levels = (1 << (allocation + 1)) - 1;
    const int code = static_cast<int>(std::floor((normalised * levels + (levels - 1)) * 0.5f + 0.5f));
    return static_cast<unsigned>(std::clamp(code, 0, levels - 1));
}

int HeaderMode(ChannelMode mode, int channels) {
    if (channels == 1) return 3;
    switch (mode) {
        case ChannelMode::Stereo: return 0;
        case ChannelMode::DualChannel: return 2;
        default: return 1;
    }
}

ChannelMode ModeOfHeader(int mode) {
    static constexpr ChannelMode kModes[] = {ChannelMode::Stereo, ChannelMode::JointStereo, ChannelMode::DualChannel,
                                             ChannelMode::Mono};
    return kModes[mode];
}

float Largest(const std::array<std::array<float, kSubbands>, 12>& slots, int band) {
    float largest = 0;
    for (const auto& slot : slots) largest = std::max(largest, std::fabs(slot[band]));
    return largest;
}

// Per band, the mask-to-noise ratio (dB) that coding it once for both channels leaves: the
// decoder plays (left + right) / 2 scaled to each channel's energy, and what that misses of the
// channel is the noise, held against the channel's mask.
std::array<float, kSubbands> IntensityMnr(const std::array<std::array<float, kSubbands>, 12>& left,
                                          const std::array<std::array<float, kSubbands>, 12>& right,
                                          const std::array<std::array<float, kSubbands>, 2>& smr) {
    std::array<float, kSubbands> mnr{};
    for (int band = 0; band < kSubbands; ++band) {
        double energyLeft = 0, energyRight = 0, cross = 0;
        for (int s = 0; s < 12; ++s) {
            energyLeft += static_cast<double>(left[s][band]) * left[s][band];
            energyRight += static_cast<double>(right[s][band]) * right[s][band];
            cross += static_cast<double>(left[s][band]) * right[s][band];
        }
        const double energyJoint = (energyLeft + energyRight + 2 * cross) / 4;
        mnr[band] = 1e9f;
        const double energies[2] = {energyLeft, energyRight};
        for (int ch = 0; ch < 2; ++ch) {
            const double energy = energies[ch];
            if (energy <= 1e-20) continue;
            double error = energy;  // a silent joint band plays silence
            if (energyJoint > 1e-20) {
                const double gain = std::min(std::sqrt(energy / energyJoint), kMostIntensityGain);
                error = std::max(energy + gain * gain * energyJoint - gain * (energy + cross), 0.0);
            }
            const double snrDb = 10 * std::log10(energy / std::max(error, energy * 1e-12));
            mnr[band] = std::min(mnr[band], static_cast<float>(snrDb) - smr[ch][band]);
        }
    }
    return mnr;
}

}  // namespace

int NearestLayer1Kbps(int wishedKbps, bool mpeg1, int sampleRate, int leastFrameBits) {
    int best = 0;
    for (const int kbps : mpeg1 ? kMpeg1Kbps : kMpeg2Kbps) {
        const long shortestFrameBits = 12L * kbps * 1000 / sampleRate * 32;
        if (shortestFrameBits < leastFrameBits) continue;
        if (best == 0 || std::abs(kbps - wishedKbps) < std::abs(best - wishedKbps)) best = kbps;
    }
    return best;
}

float Layer1ScaleFactor(int index) { return static_cast<float>(std::exp2(1.0 - index / 3.0)); }

int Layer1ScaleIndex(float largest) {
    if (!(largest > 0)) return 62;
    int index = std::clamp(static_cast<int>(std::floor(3 * (1 - std::log2(largest)))), 0, 62);
    while (index > 0 && Layer1ScaleFactor(index) <= largest) --index;
    while (index < 62 && Layer1ScaleFactor(index + 1) > largest) ++index;
    return index;
}

int Layer1FrameEncoder::InputRateFor(int sourceRate) const {
    return MpegSampleRate(sourceRate, FixedMpegVersion(settings_.version));
}

std::optional<std::string> Layer1FrameEncoder::Start(const StreamShape& shape) {
    channels_ = shape.channels;
    sampleRate_ = shape.sampleRate;
    mpeg1_ = FixedMpegVersion(settings_.version) == MpegVersionChoice::Mpeg1;
    if (channels_ < 1 || channels_ > 2) return "Layer I codes one or two channels";
    if (RateIndex(sampleRate_, mpeg1_) > 2)
        return "Layer I cannot code " + std::to_string(sampleRate_) + " Hz as " + (mpeg1_ ? "MPEG-1" : "MPEG-2");
    headerMode_ = HeaderMode(settings_.mode, channels_);
    fixedBound_ = settings_.jointBound;
    // Every frame must hold its header, check word and allocation fields: two channels coded
    // apart need 256 bits for the fields alone, more than 32 kbit/s gives at 44.1 kHz.
    const int leastBound = headerMode_ != 1 ? kSubbands : fixedBound_ > 0 ? fixedBound_ : 4;
    const int leastBits = 32 + (settings_.crc ? 16 : 0) + 4 * (channels_ * leastBound + (kSubbands - leastBound));
    kbps_ = NearestLayer1Kbps(RequestedTotalKbps(settings_, channels_), mpeg1_, sampleRate_, leastBits);
    for (int ch = 0; ch < channels_; ++ch) {
        masking_[ch] = std::make_unique<MaskingEstimate>(sampleRate_);
        pending_[ch].assign(kLookBack, 0.0f);
    }
    description_ = std::to_string(kbps_) + " kbit/s " + ChannelModeName(ModeOfHeader(headerMode_)) + ", " +
                   std::to_string(sampleRate_) + " Hz, " + (mpeg1_ ? "MPEG-1" : "MPEG-2") + " Layer I";
    return std::nullopt;
}

bool Layer1FrameEncoder::Encode(const float* interleaved, std::size_t frames, std::vector<unsigned char>& out) {
    for (int ch = 0; ch < channels_; ++ch) {
        std::vector<float>& target = pending_[ch];
        const std::size_t before = target.size();
        target.resize(before + frames);
        // Full scale is the most a frame can code; a float source's NaN is taken as silence.
        for (std::size_t i = 0; i < frames; ++i) {
            const float x = interleaved[i * channels_ + ch];
            target[before + i] = x > 1.0f ? 1.0f : x < -1.0f ? -1.0f : x == x ? x : 0.0f;
        }
    }
    samplesIn_ += frames;
    while (pending_[0].size() - consumed_ >= kLookBack + kLayer1FrameSamples) EncodeFrame(out);
    for (int ch = 0; ch < channels_; ++ch) pending_[ch].erase(pending_[ch].begin(), pending_[ch].begin() + consumed_);
    consumed_ = 0;
    return true;
}

bool Layer1FrameEncoder::Finish(std::vector<unsigned char>& out) {
    // Enough frames that the decoder puts out every source sample despite the filter banks' delay.
    const std::uint64_t total = (samplesIn_ + kSubbandAnalysisDelay + kLayer1FrameSamples - 1) / kLayer1FrameSamples;
    if (total > framesOut_) {
        const std::size_t needed = kLookBack + (total - framesOut_) * kLayer1FrameSamples;
        for (int ch = 0; ch < channels_; ++ch)
            if (pending_[ch].size() < needed) pending_[ch].resize(needed, 0.0f);
        while (framesOut_ < total) EncodeFrame(out);
    }
    return true;
}

int Layer1FrameEncoder::ChooseBound(const std::array<std::array<float, kSubbands>, 2>& smr, int availableFor32,
                                    Layer1AllocationResult& result) const {
    const auto fieldsFor = [&](int bound) { return 4 * (channels_ * bound + (kSubbands - bound)); };
    const int allBits = availableFor32 + fieldsFor(kSubbands);
    if (headerMode_ != 1) {
        result = AllocateLayer1Bits(smr, channels_, kSubbands, availableFor32);
        return kSubbands;
    }
    if (fixedBound_ > 0) {
        result = AllocateLayer1Bits(smr, channels_, fixedBound_, allBits - fieldsFor(fixedBound_));
        return fixedBound_;
    }
    // Both channels in full where the bits allow it; else as few joint bands as keep the noise
    // masked, counting as noise what joint coding itself takes from a band (all of it where the
    // channels cancel). When no bound keeps it masked, the one with the least noise over the
    // mask in all.
    int bestBound = 0;
    double leastNoise = 0;
    Layer1AllocationResult candidate;
    std::array<float, kSubbands> intensityMnr{};  // worked out once a joint bound is tried
    bool haveIntensityMnr = false;
    for (const int bound : {kSubbands, 16, 12, 8, 4}) {
        const int available = bound == kSubbands ? availableFor32 : allBits - fieldsFor(bound);
        if (available < 0) continue;
        if (bound < kSubbands && !haveIntensityMnr) {
            intensityMnr = IntensityMnr(slots_[0], slots_[1], smr);
            haveIntensityMnr = true;
        }
        candidate = AllocateLayer1Bits(smr, channels_, bound, available);
        std::array<std::array<float, kSubbands>, 2> mnr{};
        float worst = 1e9f;
        for (int band = 0; band < kSubbands; ++band)
            for (int ch = 0; ch < channels_; ++ch) {
                mnr[ch][band] = Layer1Snr(candidate.allocation[ch][band]) - smr[ch][band];
                if (band >= bound) mnr[ch][band] = std::min(mnr[ch][band], intensityMnr[band]);
                worst = std::min(worst, mnr[ch][band]);
            }
        if (worst >= 0) {
            result = candidate;
            return bound;
        }
        double noise = 0;  // the sum over bands and channels of noise power over mask
        for (int band = 0; band < kSubbands; ++band)
            for (int ch = 0; ch < channels_; ++ch) noise += std::exp2(-std::max(mnr[ch][band], -100.0f) * kLog2Of10 / 10);
        if (bestBound == 0 || noise < leastNoise) {
            bestBound = bound;
            leastNoise = noise;
            result = candidate;
        }
    }
    return bestBound;
}

void Layer1FrameEncoder::EncodeFrame(std::vector<unsigned char>& out) {
    std::array<std::array<int, kSubbands>, 2> scale{};
    std::array<std::array<float, kSubbands>, 2> smr{};
    for (int ch = 0; ch < channels_; ++ch) {
        const float* now = pending_[ch].data() + consumed_ + kLookBack;
        for (int s = 0; s < kSlotsPerFrame; ++s) analysis_[ch].Process(now + 32 * s, slots_[ch][s].data());
        std::array<float, kSubbands> factors{};
        for (int band = 0; band < kSubbands; ++band) {
            scale[ch][band] = Layer1ScaleIndex(Largest(slots_[ch], band));
            factors[band] = Layer1ScaleFactor(scale[ch][band]);
        }
        masking_[ch]->SignalToMask(now - kMaskingLead, factors, smr[ch]);
    }
    consumed_ += kLayer1FrameSamples;
    ++framesOut_;

    // Frame length in 4-byte slots: 12 * bitrate / rate, one slot more whenever the remainder
    // has added up to a whole one.
    const long perFrame = 12L * kbps_ * 1000;
    long slots = perFrame / sampleRate_;
    paddingRest_ += perFrame % sampleRate_;
    const bool padded = paddingRest_ >= sampleRate_;
    if (padded) {
        paddingRest_ -= sampleRate_;
        ++slots;
    }
    const std::size_t bytes = static_cast<std::size_t>(slots) * 4;
    const int headerBits = 32 + (settings_.crc ? 16 : 0);
    const int availableFor32 = static_cast<int>(bytes * 8) - headerBits - 4 * channels_ * kSubbands;
    Layer1AllocationResult chosen;
    const int bound = ChooseBound(smr, availableFor32, chosen);
    const Layer1Allocation& a = chosen.allocation;
    const bool joint = headerMode_ == 1 && bound < kSubbands;

    // Bands from the bound on carry (left + right) / 2 once, with a scale factor per channel
    // that gives each its own level.
    std::array<int, kSubbands> jointScale{};
    if (channels_ == 2) {
        for (int band = bound; band < kSubbands; ++band) {
            if (a[0][band] == 0) continue;
            float energyJoint = 0;
            std::array<float, 2> energy{};
            for (int s = 0; s < kSlotsPerFrame; ++s) {
                joint_[s][band] = 0.5f * (slots_[0][s][band] + slots_[1][s][band]);
                energyJoint += joint_[s][band] * joint_[s][band];
                for (int ch = 0; ch < 2; ++ch) energy[ch] += slots_[ch][s][band] * slots_[ch][s][band];
            }
            jointScale[band] = Layer1ScaleIndex(Largest(joint_, band));
            for (int ch = 0; ch < 2; ++ch) {
                if (energyJoint <= 1e-20f || energy[ch] <= 1e-20f) {
                    scale[ch][band] = 62;
                    continue;
                }
                // Scale factor steps of 2^(1/3): the channel's level over the sum's. Channels that
                // do not oppose each other never need more than twice the sum; more would only
                // raise what is left where they cancel (rounding, noise) to the channel's level.
                const double shift = std::min(1.5 * std::log2(energy[ch] / energyJoint), kMostIntensityShift);
                scale[ch][band] = std::clamp(static_cast<int>(std::lround(jointScale[band] - shift)), 0, 62);
            }
        }
    }

    const std::size_t start = out.size();
    out.resize(start + bytes, 0);
    unsigned char* frame = out.data() + start;
    BitWriter w(frame);
    w.Put(0xFFF, 12);
    w.Put(mpeg1_ ? 1 : 0, 1);
    w.Put(3, 2);  // Layer I
    w.Put(settings_.crc ? 0 : 1, 1);
    w.Put(static_cast<unsigned>(BitrateIndex(kbps_, mpeg1_)), 4);
    w.Put(static_cast<unsigned>(RateIndex(sampleRate_, mpeg1_)), 2);
    w.Put(padded ? 1 : 0, 1);
    w.Put(settings_.privateBit ? 1 : 0, 1);
    w.Put(static_cast<unsigned>(joint || headerMode_ != 1 ? headerMode_ : 0), 2);
    w.Put(joint ? static_cast<unsigned>(bound / 4 - 1) : 0, 2);
    w.Put(settings_.copyright ? 1 : 0, 1);
    w.Put(settings_.original ? 1 : 0, 1);
    w.Put(0, 2);  // no emphasis
    if (settings_.crc) w.Put(0, 16);
    const std::size_t allocationStart = w.BitPosition();
    for (int band = 0; band < kSubbands; ++band)
        for (int ch = 0; ch < (band < bound ? channels_ : 1); ++ch) w.Put(static_cast<unsigned>(a[ch][band]), 4);
    const std::size_t allocationEnd = w.BitPosition();
    for (int band = 0; band < kSubbands; ++band)
        for (int ch = 0; ch < channels_; ++ch)
            if (a[band < bound ? ch : 0][band]) w.Put(static_cast<unsigned>(scale[ch][band]), 6);
    std::array<std::array<float, kSubbands>, 2> inverse{};
    for (int band = 0; band < kSubbands; ++band)
        for (int ch = 0; ch < channels_; ++ch)
            inverse[ch][band] = 1 / Layer1ScaleFactor(band < bound ? scale[ch][band] : jointScale[band]);
    for (int s = 0; s < kSlotsPerFrame; ++s)
        for (int band = 0; band < kSubbands; ++band) {
            if (band < bound) {
                for (int ch = 0; ch < channels_; ++ch)
                    if (const int code = a[ch][band])
                        w.Put(Quantise(slots_[ch][s][band] * inverse[ch][band], code), code + 1);
            } else if (const int code = a[0][band]) {
                w.Put(Quantise(joint_[s][band] * inverse[0][band], code), code + 1);
            }
        }
    w.Flush();
    if (settings_.crc) {
        const unsigned crc = Crc16(frame, allocationStart, allocationEnd, Crc16(frame, 16, 32, 0xFFFFu));
        frame[4] = static_cast<unsigned char>(crc >> 8);
        frame[5] = static_cast<unsigned char>(crc & 0xFF);
    }
}

}  // namespace corvelle
