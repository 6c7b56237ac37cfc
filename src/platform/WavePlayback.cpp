// Playing a WAV file's samples through ALSA: set-up for the file's format, the writing thread.
#include "platform/WavePlayback.h"

#include <alsa/asoundlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace corvelle {
namespace {

constexpr unsigned kBufferMicroseconds = 200000;
constexpr unsigned kPeriodMicroseconds = 25000;
// How long the thread sleeps at most before it looks again (the drain at the end).
constexpr int kDrainLookMs = 10;

// The ALSA sample format of the file's samples; nullopt for anything but integer PCM of 8 to 32
// bits and 32- or 64-bit float.
std::optional<snd_pcm_format_t> SampleFormatOf(const WaveFormat& format) {
  if (format.channels == 0 || format.blockAlign % format.channels != 0) return std::nullopt;
  const unsigned containerBytes = format.blockAlign / format.channels;
  // The stated sample width must fit its container (24 bits may sit in 4 bytes): a file whose
  // fields disagree would otherwise play as noise.
  if (format.bitsPerSample == 0 || format.bitsPerSample > 8 * containerBytes ||
      format.bitsPerSample <= 8 * containerBytes - 8 * (containerBytes == 4 ? 2 : 1))
    return std::nullopt;
  switch (format.SampleFormat()) {
    case kWaveFormatPcm:
      switch (containerBytes) {
        case 1: return SND_PCM_FORMAT_U8;
        case 2: return SND_PCM_FORMAT_S16_LE;
        case 3: return SND_PCM_FORMAT_S24_3LE;
        case 4: return SND_PCM_FORMAT_S32_LE;  // also 24 valid bits, which sit at the top
        default: return std::nullopt;
      }
    case kWaveFormatIeeeFloat:
      if (containerBytes == 4) return SND_PCM_FORMAT_FLOAT_LE;
      if (containerBytes == 8) return SND_PCM_FORMAT_FLOAT64_LE;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// Sets the PCM up for the file; the period size in frames, or nullopt when it does not take
// the file's format, channels or exact rate.
std::optional<std::uint64_t> SetUp(snd_pcm_t* pcm, const WaveFormat& format,
                                   snd_pcm_format_t sampleFormat) {
  snd_pcm_hw_params_t* hw = nullptr;
  snd_pcm_hw_params_alloca(&hw);
  if (snd_pcm_hw_params_any(pcm, hw) < 0 ||
      snd_pcm_hw_params_set_access(pcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED) < 0 ||
      snd_pcm_hw_params_set_format(pcm, hw, sampleFormat) < 0 ||
      snd_pcm_hw_params_set_channels(pcm, hw, format.channels) < 0 ||
      snd_pcm_hw_params_set_rate_resample(pcm, hw, 1) < 0 ||
      snd_pcm_hw_params_set_rate(pcm, hw, format.sampleRate, 0) < 0)
    return std::nullopt;
  unsigned bufferTime = kBufferMicroseconds;
  unsigned periodTime = kPeriodMicroseconds;
  snd_pcm_hw_params_set_buffer_time_near(pcm, hw, &bufferTime, nullptr);
  snd_pcm_hw_params_set_period_time_near(pcm, hw, &periodTime, nullptr);
  if (snd_pcm_hw_params(pcm, hw) < 0) return std::nullopt;
  snd_pcm_uframes_t period = 0;
  snd_pcm_uframes_t buffer = 0;
  snd_pcm_hw_params_get_period_size(hw, &period, nullptr);
  snd_pcm_hw_params_get_buffer_size(hw, &buffer);
  if (period == 0) period = 1024;

  snd_pcm_sw_params_t* sw = nullptr;
  snd_pcm_sw_params_alloca(&sw);
  if (snd_pcm_sw_params_current(pcm, sw) < 0) return std::nullopt;
  snd_pcm_sw_params_set_avail_min(pcm, sw, period);
  // The sound starts with the first period written, not when the buffer is full.
  snd_pcm_sw_params_set_start_threshold(pcm, sw, std::min(period, buffer > 0 ? buffer : period));
  if (snd_pcm_sw_params(pcm, sw) < 0) return std::nullopt;
  return period;
}

}  // namespace

std::unique_ptr<WavePlayback> WavePlayback::Open(const std::string& path,
                                                 const std::string& pcmName) {
  std::optional<WaveFile> wave = OpenWave(path);
  if (!wave) return nullptr;
  const std::optional<snd_pcm_format_t> sampleFormat = SampleFormatOf(wave->Format());
  if (!sampleFormat || wave->Format().sampleRate == 0) return nullptr;

  snd_pcm_t* pcm = nullptr;
  // Non-blocking: a busy device fails at once instead of holding the window.
  if (snd_pcm_open(&pcm, pcmName.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
    return nullptr;
  const std::optional<std::uint64_t> period = SetUp(pcm, wave->Format(), *sampleFormat);
  const int wakeFd = period ? eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC) : -1;
  if (!period || wakeFd < 0) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  return std::unique_ptr<WavePlayback>(new WavePlayback(std::move(*wave), pcm, *period, wakeFd));
}

WavePlayback::WavePlayback(WaveFile wave, snd_pcm_t* pcm, std::uint64_t periodFrames, int wakeFd)
    : wave_(std::move(wave)), pcm_(pcm), periodFrames_(periodFrames), wakeFd_(wakeFd) {}

WavePlayback::~WavePlayback() {
  Stop();
  snd_pcm_close(pcm_);
  close(wakeFd_);
}

std::uint64_t WavePlayback::LengthMs() const {
  return wave_.FrameCount() * 1000 / wave_.Format().sampleRate;
}

std::uint64_t WavePlayback::PositionMs() const {
  return playedFrames_.load() * 1000 / wave_.Format().sampleRate;
}

void WavePlayback::Play() {
  if (running_.load() || playedFrames_.load() >= wave_.FrameCount()) return;
  Join();
  snd_pcm_prepare(pcm_);
  wave_.SeekData(playedFrames_.load() * wave_.Format().blockAlign);
  running_.store(true);
  thread_ = std::thread([this] { Run(); });
}

void WavePlayback::Stop() {
  stopRequested_.store(true);
  const std::uint64_t one = 1;
  (void)!write(wakeFd_, &one, sizeof one);
  Join();
  snd_pcm_drop(pcm_);
  std::uint64_t drained = 0;
  (void)!read(wakeFd_, &drained, sizeof drained);
  stopRequested_.store(false);
}

void WavePlayback::Join() {
  if (thread_.joinable()) thread_.join();
}

void WavePlayback::Publish(std::uint64_t written) {
  snd_pcm_sframes_t delay = 0;
  if (snd_pcm_delay(pcm_, &delay) < 0 || delay < 0) delay = 0;
  const std::uint64_t pending = std::min<std::uint64_t>(static_cast<std::uint64_t>(delay), written);
  // Never backwards: a device that reports a larger delay later does not un-play a sample.
  const std::uint64_t played = std::max(playedFrames_.load(), written - pending);
  playedFrames_.store(std::min(played, wave_.FrameCount()));
}

void WavePlayback::WaitForDevice(int timeoutMs) {
  const int count = snd_pcm_poll_descriptors_count(pcm_);
  std::vector<pollfd> fds(static_cast<std::size_t>(std::max(count, 0)) + 1);
  fds[0] = {wakeFd_, POLLIN, 0};
  if (count > 0) snd_pcm_poll_descriptors(pcm_, fds.data() + 1, static_cast<unsigned>(count));
  poll(fds.data(), fds.size(), timeoutMs);
}

void WavePlayback::Run() {
  const std::uint64_t frameBytes = wave_.Format().blockAlign;
  std::vector<unsigned char> block(periodFrames_ * frameBytes);
  std::uint64_t written = playedFrames_.load();
  std::uint64_t blockFrames = 0;  // read from the file, not yet taken by the device
  std::uint64_t blockOffset = 0;
  bool endOfData = false;
  int refusals = 0;  // writes in a row that the device did not take

  while (!stopRequested_.load()) {
    if (!endOfData && blockFrames == 0) {
      const std::int64_t frames = wave_.ReadFrames(block.data(), periodFrames_);
      if (frames <= 0) {
        // The end of the data (or a read error, which ends the sound as the end does).
        endOfData = true;
        if (snd_pcm_state(pcm_) == SND_PCM_STATE_PREPARED && written > 0) snd_pcm_start(pcm_);
        continue;
      }
      blockFrames = static_cast<std::uint64_t>(frames);
      blockOffset = 0;
    }
    if (blockFrames > 0) {
      const snd_pcm_sframes_t taken =
          snd_pcm_writei(pcm_, block.data() + blockOffset * frameBytes, blockFrames);
      if (taken == -EAGAIN) {
        // A device whose poll never blocks would turn this into a busy loop: after the
        // second refusal in a row the thread sleeps a little instead.
        if (++refusals > 1) {
          pollfd wake{wakeFd_, POLLIN, 0};
          poll(&wake, 1, 2);
        } else {
          WaitForDevice(kPeriodMicroseconds / 1000 * 4);
        }
      } else if (taken < 0) {
        // An underrun is mended by preparing again; anything else ends the sound here.
        if (snd_pcm_recover(pcm_, static_cast<int>(taken), 1) < 0) break;
      } else {
        refusals = 0;
        blockFrames -= static_cast<std::uint64_t>(taken);
        blockOffset += static_cast<std::uint64_t>(taken);
        written += static_cast<std::uint64_t>(taken);
      }
      Publish(written);
      continue;
    }
    // Everything is written: wait until the device has played it.
    snd_pcm_sframes_t delay = 0;
    const snd_pcm_state_t state = snd_pcm_state(pcm_);
    if (state != SND_PCM_STATE_RUNNING || snd_pcm_delay(pcm_, &delay) < 0 || delay <= 0) {
      playedFrames_.store(wave_.FrameCount());
      break;
    }
    Publish(written);
    const auto rate = wave_.Format().sampleRate;
    const auto delayMs = static_cast<std::uint64_t>(delay) * 1000 / rate;
    pollfd wake{wakeFd_, POLLIN, 0};
    poll(&wake, 1, static_cast<int>(std::clamp<std::uint64_t>(delayMs, 1, kDrainLookMs)));
  }
  if (!stopRequested_.load() && blockFrames > 0) {
    // A device that failed for good: the sound ends where it stopped, as at the end.
    playedFrames_.store(wave_.FrameCount());
  }
  running_.store(false);
}

}  // namespace corvelle
