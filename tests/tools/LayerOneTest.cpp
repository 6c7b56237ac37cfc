// Our Layer I encoder: every bitrate and mode decodes (libmpg123) to the source's length with the
// asked header fields, and the sound comes back at the quality a sound filter bank and
// allocation give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <cstring>
#include <numbers>
#include <random>

#include "EncodeFile.h"
#include "Layer1Allocation.h"
#include "Layer1FrameEncoder.h"
#include "MaskingEstimate.h"
#include "SubbandAnalysis.h"
#include "support/Mp3Fixture.h"
#include "tools/EncoderFixture.h"
#include "tools/StreamCheck.h"

namespace corvelle::test {
namespace {

struct LayerOneCase {
    const char* name;
    std::uint16_t channels;
    std::uint32_t rate;
    EncodeSettings settings;
    StreamExpectation expected;
};

EncodeSettings LayerOne(int kbps, ChannelMode mode, MpegVersionChoice version = MpegVersionChoice::Auto,
                        bool crc = false, int bound = 0) {
    EncodeSettings s;
    s.layer = 1;
    s.bitrateKbps = kbps;
    s.mode = mode;
    s.version = version;
    s.crc = crc;
    s.jointBound = bound;
    return s;
}

std::vector<LayerOneCase> EveryBitrateAndMode() {
    std::vector<LayerOneCase> cases;
    const ChannelMode modes[] = {ChannelMode::Stereo, ChannelMode::JointStereo, ChannelMode::DualChannel,
                                 ChannelMode::Mono};
    const int headerModes[] = {kStereo, kJointStereo, kDualChannel, kMono};
    // Each MPEG-1 rate once, the modes taking turns (mono first: two channels coded apart do
    // not fit 32 kbit/s at 44.1 kHz); MPEG-2 likewise at its three rates.
    int turn = 3;
    for (const int kbps : {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}) {
        const int m = turn++ % 4;
        cases.push_back({"", 2, 44100, LayerOne(kbps, modes[m]),
                         {.layer = 1, .kbps = kbps, .mode = headerModes[m]}});
    }
    const std::uint32_t rates[] = {16000, 22050, 24000};
    for (const int kbps : {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256}) {
        const int m = turn++ % 4;
        const std::uint32_t rate = rates[turn % 3];
        cases.push_back({"", 2, rate, LayerOne(kbps, modes[m], MpegVersionChoice::Mpeg2),
                         {.layer = 1, .kbps = kbps, .mode = headerModes[m], .sampleRate = static_cast<int>(rate),
                          .version = 20}});
    }
    // The joint-stereo bounds, with and without the check word, and at 48 and 32 kHz.
    for (const int bound : {4, 8, 12, 16}) {
        const bool crc = bound % 8 == 0;
        const std::uint32_t rate = bound == 4 ? 48000 : bound == 8 ? 32000 : 44100;
        cases.push_back({"", 2, rate, LayerOne(128, ChannelMode::JointStereo, MpegVersionChoice::Auto, crc, bound),
                         {.layer = 1, .kbps = 128, .sampleRate = static_cast<int>(rate), .crc = crc}});
    }
    cases.push_back({"", 1, 44100, LayerOne(192, ChannelMode::Auto, MpegVersionChoice::Auto, true),
                     {.layer = 1, .kbps = 192, .mode = kMono, .crc = true}});
    cases.push_back({"", 2, 22050, LayerOne(256, ChannelMode::Stereo, MpegVersionChoice::Mpeg2, true),
                     {.layer = 1, .kbps = 256, .mode = kStereo, .sampleRate = 22050, .version = 20, .crc = true}});
    return cases;
}

// A 16-bit PCM WAV of the given interleaved samples in [-1, 1].
std::string WriteSamples(const std::filesystem::path& path, int channels, int rate, const std::vector<float>& samples) {
    std::string data;
    data.reserve(samples.size() * 2);
    for (const float x : samples) {
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767));
        data += fixture::Le16(static_cast<std::uint16_t>(v));
    }
    const auto blockAlign = static_cast<std::uint16_t>(2 * channels);
    const std::string fmt = fixture::Le16(1) + fixture::Le16(static_cast<std::uint16_t>(channels)) +
                            fixture::Le32(static_cast<std::uint32_t>(rate)) +
                            fixture::Le32(static_cast<std::uint32_t>(rate) * blockAlign) + fixture::Le16(blockAlign) +
                            fixture::Le16(16);
    const std::string body = "WAVE" + fixture::ChunkBytes("fmt ", fmt) + fixture::ChunkBytes("data", data);
    return fixture::WriteBytes(path, "RIFF" + fixture::Le32(static_cast<std::uint32_t>(body.size())) + body).string();
}

class LayerOneStreams : public EncoderTest {};

TEST_F(LayerOneStreams, EveryBitrateAndModeDecodesWithTheAskedHeader) {
    for (const LayerOneCase& c : EveryBitrateAndMode()) {
        SCOPED_TRACE(std::to_string(c.expected.kbps) + " kbit/s, mode " + std::to_string(c.expected.mode) + ", " +
                     std::to_string(c.rate) + " Hz" + (c.expected.crc ? ", CRC" : "") + ", bound " +
                     std::to_string(c.settings.jointBound));
        const std::string source = Source("in.wav", c.channels, c.rate);
        const std::string output = PathOf("out.mp1");
        const EncodeOutcome outcome = EncodeFile({source, output}, c.settings);
        ASSERT_TRUE(outcome.ok) << outcome.message;
        ExpectStream(output, c.expected, 2 * c.rate, static_cast<int>(c.rate));
    }
}

TEST_F(LayerOneStreams, JointStereoFramesCarryTheAskedBound) {
    for (const int bound : {4, 8, 12, 16}) {
        const std::string output = PathOf("joint.mp1");
        ASSERT_TRUE(EncodeFile({Source("in.wav"), output},
                               LayerOne(128, ChannelMode::JointStereo, MpegVersionChoice::Auto, false, bound))
                        .ok);
        const std::string bytes = fixture::ReadFileBytes(output);
        std::size_t at = 0;
        // The mode extension: bits 5 and 4 of the fourth header byte.
        for (const FrameHeader& frame : WalkFrames(output).frames) {
            ASSERT_EQ(frame.mode, kJointStereo);
            ASSERT_EQ((static_cast<unsigned char>(bytes[at + 3]) >> 4) & 3, bound / 4 - 1) << "bound " << bound;
            at += frame.length;
        }
    }
}

// Above the bound both channels share one set of samples; their own scale factors must still
// give each its level: a 5 kHz tone (subband 7) at 0.5 left and 0.25 right with bound 4.
TEST_F(LayerOneStreams, IntensityBandsKeepEachChannelsLevel) {
    const int rate = 44100;
    std::vector<float> samples(2 * rate * 2);
    for (std::size_t i = 0; i < samples.size() / 2; ++i) {
        const float x = static_cast<float>(std::sin(2 * std::numbers::pi * 5000.0 * i / rate));
        samples[2 * i] = 0.5f * x;
        samples[2 * i + 1] = 0.25f * x;
    }
    const std::string source = WriteSamples(dir / "tone.wav", 2, rate, samples);
    const std::string output = PathOf("joint.mp1");
    ASSERT_TRUE(EncodeFile({source, output}, LayerOne(128, ChannelMode::JointStereo, MpegVersionChoice::Auto, false, 4)).ok);
    const auto decoded = Decode(output);
    ASSERT_TRUE(decoded);
    DecodedAudio right = *decoded;
    for (std::size_t i = 0; i + 1 < right.samples.size(); i += 2) right.samples[i] = right.samples[i + 1];
    // One scale factor step is 2 dB.
    EXPECT_NEAR(SineAmplitude(*decoded, 5000), 0.5, 0.06);
    EXPECT_NEAR(SineAmplitude(right, 5000), 0.25, 0.03);
}

// CRC-16 (polynomial 0x8005, start 0xFFFF) over the last 16 header bits and the allocation
// fields, worked out here from the header alone. (libmpg123 skips a Layer I check word unread.)
unsigned ExpectedCheckWord(const unsigned char* frame) {
    const int mode = frame[3] >> 6;
    const int channels = mode == kMono ? 1 : 2;
    const int bound = mode == kJointStereo ? 4 * (((frame[3] >> 4) & 3) + 1) : 32;
    const int allocationBits = 4 * (channels * bound + (32 - bound));
    unsigned crc = 0xFFFF;
    auto feed = [&](std::size_t bit) {
        const unsigned in = (frame[bit / 8] >> (7 - bit % 8)) & 1u;
        const unsigned top = (crc >> 15) & 1u;
        crc = (crc << 1) & 0xFFFFu;
        if (top ^ in) crc ^= 0x8005u;
    };
    for (std::size_t bit = 16; bit < 32; ++bit) feed(bit);
    for (std::size_t bit = 48; bit < 48 + static_cast<std::size_t>(allocationBits); ++bit) feed(bit);
    return crc;
}

TEST_F(LayerOneStreams, EveryFrameCarriesTheRightCheckWord) {
    const struct {
        std::uint16_t channels;
        ChannelMode mode;
        int bound;
    } cases[] = {{2, ChannelMode::Stereo, 0}, {2, ChannelMode::JointStereo, 8}, {1, ChannelMode::Auto, 0}};
    for (const auto& c : cases) {
        const std::string output = PathOf("crc.mp1");
        ASSERT_TRUE(EncodeFile({Source("in.wav", c.channels), output},
                               LayerOne(192, c.mode, MpegVersionChoice::Auto, true, c.bound))
                        .ok);
        const std::string bytes = fixture::ReadFileBytes(output);
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        std::size_t at = 0;
        for (const FrameHeader& frame : WalkFrames(output).frames) {
            ASSERT_TRUE(frame.crc);
            ASSERT_EQ(data[at + 4] * 256u + data[at + 5], ExpectedCheckWord(data + at)) << "frame at " << at;
            at += frame.length;
        }
        EXPECT_EQ(at, bytes.size());
    }
}

// A loud 1 kHz tone over soft white noise: the noise in the bands next to the tone lies under the
// tone's masking and must not draw bits from it.
TEST(LayerOneMasking, NoiseUnderALoudToneGetsNoMoreBitsThanTheTone) {
    const int rate = 44100;
    std::mt19937 random(3);
    std::uniform_real_distribution<float> white(-1.0f, 1.0f);
    std::vector<float> samples(4096);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 1000.0 * i / rate)) + 0.002f * white(random);
    SubbandAnalysis analysis;
    std::array<std::array<float, kSubbands>, 12> slots{};
    const std::size_t frameStart = 2048;
    for (std::size_t at = 0; at < frameStart; at += 32) analysis.Process(samples.data() + at, slots[0].data());
    for (int s = 0; s < 12; ++s) analysis.Process(samples.data() + frameStart + 32 * s, slots[s].data());
    std::array<float, kSubbands> factors{};
    for (int band = 0; band < kSubbands; ++band) {
        float largest = 0;
        for (const auto& slot : slots) largest = std::max(largest, std::fabs(slot[band]));
        factors[band] = Layer1ScaleFactor(Layer1ScaleIndex(largest));
    }
    std::array<std::array<float, kSubbands>, 2> smr{};
    MaskingEstimate masking(rate);
    masking.SignalToMask(samples.data() + frameStart - 305, factors, smr[0]);

    const int toneBand = 1;  // 689 to 1378 Hz
    EXPECT_GT(smr[0][toneBand], 20);
    for (const int band : {2, 3}) EXPECT_LT(smr[0][band], 0) << "band " << band;
    // 96 kbit/s mono: 26 slots less the header and the allocation fields.
    for (const int bits : {26 * 32 - 32 - 128, 12 * 32 - 32 - 128}) {
        const Layer1AllocationResult result = AllocateLayer1Bits(smr, 1, kSubbands, bits);
        EXPECT_LE(result.bitsUsed, bits);
        for (int band = 0; band < kSubbands; ++band) {
            if (band != toneBand) {
                EXPECT_LE(result.allocation[0][band], result.allocation[0][toneBand]) << "band " << band;
            }
        }
        EXPECT_LT(result.allocation[0][2], result.allocation[0][toneBand]);
    }
}

// The signal-to-noise ratio of the decoded sound against the source, in dB, at the delay that
// fits best (the filter banks' delay), over every source sample and channel.
double AlignedSnr(const std::vector<float>& source, const DecodedAudio& decoded, int channels, int* delayFound) {
    const std::size_t frames = source.size() / channels;
    double best = -1;
    int bestDelay = 0;
    for (int delay = 0; delay < 1200; ++delay) {
        if (decoded.Frames() < frames + delay) break;
        double error = 0;
        for (std::size_t i = 0; i < frames; i += 7) {
            const double d = source[i * channels] - decoded.samples[(i + delay) * channels];
            error += d * d;
        }
        if (best < 0 || error < best) {
            best = error;
            bestDelay = delay;
        }
    }
    *delayFound = bestDelay;
    double signal = 0, noise = 0;
    for (std::size_t i = 0; i < frames; ++i)
        for (int ch = 0; ch < channels; ++ch) {
            const double x = source[i * channels + ch];
            const double d = x - decoded.samples[(i + bestDelay) * channels + ch];
            signal += x * x;
            noise += d * d;
        }
    return 10 * std::log10(signal / std::max(noise, 1e-30));
}

enum class Sound { Sweep, TwoTones, PinkNoise };

std::vector<float> Make(Sound sound, int channels, int rate, double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<float> out(frames * channels);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> white(-1.0f, 1.0f);
    double b[7] = {};
    double phase = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        for (int ch = 0; ch < channels; ++ch) {
            double x = 0;
            switch (sound) {
                case Sound::Sweep:
                    // 50 Hz to 16 kHz, exponentially; the right channel a little softer.
                    x = (ch == 0 ? 0.5 : 0.35) * std::sin(phase);
                    break;
                case Sound::TwoTones:
                    x = 0.3 * std::sin(2 * std::numbers::pi * (ch == 0 ? 440.0 : 660.0) * t) +
                        0.2 * std::sin(2 * std::numbers::pi * 3000.0 * t);
                    break;
                case Sound::PinkNoise: {
                    // White noise through a set of first-order filters: about -3 dB per octave.
                    const double w = white(random);
                    b[0] = 0.99886 * b[0] + w * 0.0555179;
                    b[1] = 0.99332 * b[1] + w * 0.0750759;
                    b[2] = 0.96900 * b[2] + w * 0.1538520;
                    b[3] = 0.86650 * b[3] + w * 0.3104856;
                    b[4] = 0.55000 * b[4] + w * 0.5329522;
                    b[5] = -0.7616 * b[5] - w * 0.0168980;
                    x = 0.1 * (b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + w * 0.5362);
                    b[6] = w * 0.115926;
                    break;
                }
            }
            out[i * channels + ch] = static_cast<float>(x);
        }
        phase += 2 * std::numbers::pi * 50.0 * std::pow(320.0, t / seconds) / rate;
    }
    return out;
}

class LayerOneQuality : public EncoderTest {};

TEST_F(LayerOneQuality, SweepTonesAndPinkNoiseComeBackClean) {
    const struct {
        const char* what;
        Sound sound;
        int channels;
        int kbps;
        double leastDb;
    } cases[] = {
        {"sine sweep", Sound::Sweep, 2, 192, 40},
        {"two tones", Sound::TwoTones, 2, 192, 40},
        {"pink noise", Sound::PinkNoise, 1, 384, 20},
    };
    for (const auto& c : cases) {
        const int rate = 44100, channels = c.channels;
        const std::vector<float> samples = Make(c.sound, channels, rate, 3.0);
        const std::string source = WriteSamples(dir / "in.wav", channels, rate, samples);
        const std::string output = PathOf("out.mp1");
        ASSERT_TRUE(EncodeFile({source, output}, LayerOne(c.kbps, channels == 2 ? ChannelMode::Stereo : ChannelMode::Auto)).ok)
            << c.what;
        const auto decoded = Decode(output);
        ASSERT_TRUE(decoded) << c.what;
        int delay = 0;
        const double snr = AlignedSnr(samples, *decoded, channels, &delay);
        EXPECT_GE(snr, c.leastDb) << c.what;
        EXPECT_EQ(delay, kSubbandAnalysisDelay) << c.what;
        std::cout << c.what << " at " << c.kbps << " kbit/s: SNR " << snr << " dB\n";
    }
}


// Two seconds of stereo: a 300 Hz tone on both channels, and above it a 6 kHz tone with noise,
// on the right channel rightOfUpper times the left's (-1: opposite phase, their sum is silent).
std::vector<float> CommonToneAndUpperPart(int rate, float rightOfUpper) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> white(-1.0f, 1.0f);
    std::vector<float> samples(2 * 2 * rate);
    float noise = 0;
    for (std::size_t i = 0; i < samples.size() / 2; ++i) {
        noise = 0.5f * noise + 0.5f * white(random);
        const auto common = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * 300.0 * i / rate));
        const float upper = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * 6000.0 * i / rate)) + 0.1f * noise;
        samples[2 * i] = common + upper;
        samples[2 * i + 1] = common + rightOfUpper * upper;
    }
    return samples;
}

// Joint stereo chosen frame by frame codes a band once for both channels only where that keeps
// the sound: channels in opposite phase above the tone must come back about as well as in plain
// stereo, while channels that differ only in level still share their upper bands.
TEST_F(LayerOneQuality, JointStereoCodesBandsJointlyOnlyWhereThatKeepsTheSound) {
    const int rate = 44100;
    const struct {
        const char* what;
        float rightOfUpper;
        bool expectJointFrames;
    } cases[] = {{"opposite phase", -1.0f, false}, {"softer right", 0.5f, true}};
    for (const auto& c : cases) {
        const std::vector<float> samples = CommonToneAndUpperPart(rate, c.rightOfUpper);
        const std::string source = WriteSamples(dir / "in.wav", 2, rate, samples);
        double snr[2] = {};
        int jointFrames = 0;
        for (const ChannelMode mode : {ChannelMode::Stereo, ChannelMode::JointStereo}) {
            const std::string output = PathOf("out.mp1");
            ASSERT_TRUE(EncodeFile({source, output}, LayerOne(128, mode)).ok) << c.what;
            const auto decoded = Decode(output);
            ASSERT_TRUE(decoded) << c.what;
            int delay = 0;
            snr[mode == ChannelMode::JointStereo] = AlignedSnr(samples, *decoded, 2, &delay);
            if (mode == ChannelMode::JointStereo)
                for (const FrameHeader& frame : WalkFrames(output).frames) jointFrames += frame.mode == kJointStereo;
        }
        EXPECT_GE(snr[1], snr[0] - 3) << c.what << ": joint " << snr[1] << " dB, stereo " << snr[0] << " dB";
        if (c.expectJointFrames) {
            EXPECT_GT(jointFrames, 0) << c.what;
        }
    }
}

// With the bound fixed, bands of opposite phase are coded jointly as asked; what little their
// sum holds (the source's rounding) must not be raised to the channels' level, which would put
// loud noise, louder than the source, where the tone was.
TEST_F(LayerOneQuality, FixedBoundDoesNotRaiseWhatOppositeChannelsLeaveToTheirLevel) {
    const int rate = 44100;
    const std::vector<float> samples = CommonToneAndUpperPart(rate, -1.0f);
    const std::string source = WriteSamples(dir / "in.wav", 2, rate, samples);
    const std::string output = PathOf("out.mp1");
    ASSERT_TRUE(EncodeFile({source, output}, LayerOne(128, ChannelMode::JointStereo, MpegVersionChoice::Auto, false, 4)).ok);
    const auto decoded = Decode(output);
    ASSERT_TRUE(decoded);
    float sourcePeak = 0, decodedPeak = 0;
    for (const float x : samples) sourcePeak = std::max(sourcePeak, std::fabs(x));
    for (const float x : decoded->samples) decodedPeak = std::max(decodedPeak, std::fabs(x));
    EXPECT_LE(decodedPeak, sourcePeak);
}

}  // namespace
}  // namespace corvelle::test
