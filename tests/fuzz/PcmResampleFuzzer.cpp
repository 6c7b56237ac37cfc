// Any bytes as a WAV file through the encoders' sample reader and the resampler: every sample lies
// in [-1, 1], the frames add up, and resampling in blocks gives what resampling at once gives.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "PcmBlockReader.h"
#include "Resampler.h"
#include "fuzz/FuzzSupport.h"

using namespace corvelle;

namespace {

// The rates the encoders feed the libraries at.
constexpr int kOutputRates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};

// Work beyond this many output frames, or kernel taps in all, tells nothing new and only slows
// the run down: a 1 Hz source of a few thousand frames is hours of sound at 48 kHz, and one
// output frame of a 2 GHz source weighs millions of input frames.
constexpr std::uint64_t kMaxOutputFrames = 16384;
constexpr double kMaxTaps = 4e6;

bool WorthResampling(std::uint64_t outputFrames, int inRate, int outRate) {
  const double halfWidth = 16 / (0.95 * std::min(1.0, static_cast<double>(outRate) / inRate));
  return outputFrames <= kMaxOutputFrames && (outputFrames + 1) * 2 * halfWidth <= kMaxTaps;
}

void CheckSamples(const std::vector<float>& samples, float limit, const char* what) {
  for (const float s : samples)
    FUZZ_CHECK(std::isfinite(s) && std::fabs(s) <= limit, std::string(what) + ": " + std::to_string(s));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteFile("source.wav", fuzz::AsText(data, size));
  std::string error;
  auto reader = PcmBlockReader::Open(path, &error);
  if (!reader) {
    FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos, "an empty or broken error line");
    return 0;
  }
  const int channels = reader->Channels();
  FUZZ_CHECK(channels == 1 || channels == 2, std::to_string(channels));
  FUZZ_CHECK(reader->SampleRate() > 0, std::to_string(reader->SampleRate()));

  // The block size and the output rate come from the last byte, which mutations reach as well.
  const std::uint8_t last = size ? data[size - 1] : 0;
  const std::size_t blockFrames = 1 + last % 61;
  const int outRate = kOutputRates[(last / 61) % std::size(kOutputRates)];
  const std::uint64_t expectedFrames =
      (reader->FrameCount() * static_cast<std::uint64_t>(outRate) + reader->SampleRate() - 1) /
      static_cast<std::uint64_t>(reader->SampleRate());
  const bool resample = WorthResampling(expectedFrames, reader->SampleRate(), outRate);

  std::vector<float> all, block, out, streamed;
  std::optional<Resampler> inBlocks;
  if (resample) inBlocks.emplace(channels, reader->SampleRate(), outRate);
  std::uint64_t frames = 0;
  for (;;) {
    const std::int64_t n = reader->Read(blockFrames, block);
    FUZZ_CHECK(n >= 0 && static_cast<std::size_t>(n) <= blockFrames, std::to_string(n));
    if (n == 0) break;
    FUZZ_CHECK(block.size() == static_cast<std::size_t>(n) * channels, std::to_string(block.size()));
    CheckSamples(block, 1.0f, "a sample outside [-1, 1]");
    frames += static_cast<std::uint64_t>(n);
    all.insert(all.end(), block.begin(), block.end());
    if (resample) {
      inBlocks->Process(block.data(), static_cast<std::size_t>(n), out);
      streamed.insert(streamed.end(), out.begin(), out.end());
    }
  }
  FUZZ_CHECK(frames == reader->FrameCount(), std::to_string(frames) + " of " + std::to_string(reader->FrameCount()));
  if (!resample) return 0;
  inBlocks->Finish(out);
  streamed.insert(streamed.end(), out.begin(), out.end());

  Resampler atOnce(channels, reader->SampleRate(), outRate);
  std::vector<float> whole;
  atOnce.Process(all.data(), all.size() / channels, whole);
  atOnce.Finish(out);
  whole.insert(whole.end(), out.begin(), out.end());

  FUZZ_CHECK(whole.size() == expectedFrames * channels,
             std::to_string(whole.size() / channels) + " frames, not " + std::to_string(expectedFrames));
  FUZZ_CHECK(streamed == whole, "blocks of " + std::to_string(blockFrames) + " frames resample differently");
  // A band-limited kernel overshoots a little at steps; far more means garbage.
  CheckSamples(whole, 4.0f, "a resampled sample far outside [-1, 1]");
  return 0;
}
