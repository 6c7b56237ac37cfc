// Playing a WAV file's samples through ALSA: set-up for the file's format, the writing thread.
#include "platform/WavePlayback.h"

#include <alsa/asoundlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>
#include <vector>

namespace corvelle {
namespace {

// The device's buffer and period as the usual players ask for them (a sound server underruns
// with much less); the position is looked at more often than once a period.
constexpr unsigned kBufferMicroseconds = 500000;
constexpr unsigned kPeriodMicroseconds = 50000;
constexpr int kLookMs = 20;
// Enough for half a second of 8 channels of 32 bits at 768 kHz.
constexpr snd_pcm_uframes_t kMaxBufferBytes = 16 << 20;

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

struct Sizes {
  std::uint64_t period = 0;
  std::uint64_t buffer = 0;
};

// Sets the PCM up for the file; its period and buffer sizes in frames, or nullopt when it does
// not take the file's format, channels or exact rate.
std::optional<Sizes> SetUp(snd_pcm_t* pcm, const WaveFormat& format,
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
  // Half a second at a rate that no sound has (a header that lies, on a device that takes any
  // rate) would be gigabytes of buffer and of the block the thread writes from.
  snd_pcm_uframes_t maxBufferFrames =
      std::max<snd_pcm_uframes_t>(kMaxBufferBytes / format.blockAlign, 1);
  snd_pcm_hw_params_set_buffer_size_max(pcm, hw, &maxBufferFrames);
  snd_pcm_hw_params_set_period_size_max(pcm, hw, &maxBufferFrames, nullptr);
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
  // The sound starts once the buffer is full, which the first writes do at once; a sound
  // server that is started with less waits for a full buffer of its own first.
  snd_pcm_sw_params_set_start_threshold(pcm, sw, buffer > 0 ? buffer : period);
  if (snd_pcm_sw_params(pcm, sw) < 0) return std::nullopt;
  return Sizes{period, buffer > 0 ? buffer : period};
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
  const std::optional<Sizes> sizes = SetUp(pcm, wave->Format(), *sampleFormat);
  const int wakeFd = sizes ? eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC) : -1;
  if (!sizes || wakeFd < 0) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  return std::unique_ptr<WavePlayback>(
      new WavePlayback(std::move(*wave), pcm, *sampleFormat, sizes->period, sizes->buffer, wakeFd));
}

WavePlayback::WavePlayback(WaveFile wave, snd_pcm_t* pcm, snd_pcm_format_t format,
                           std::uint64_t periodFrames, std::uint64_t bufferFrames, int wakeFd)
    : wave_(std::move(wave)), pcm_(pcm), format_(format), periodFrames_(periodFrames),
      bufferFrames_(bufferFrames), wakeFd_(wakeFd) {}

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
  // Frames not yet heard: the device's delay, and at least what still waits in its buffer (a
  // sound server reports no delay before its stream has started).
  snd_pcm_sframes_t delay = 0;
  if (snd_pcm_delay(pcm_, &delay) < 0 || delay < 0) delay = 0;
  const snd_pcm_sframes_t avail = snd_pcm_avail_update(pcm_);
  if (avail >= 0 && static_cast<std::uint64_t>(avail) < bufferFrames_)
    delay = std::max<snd_pcm_sframes_t>(delay, static_cast<snd_pcm_sframes_t>(bufferFrames_) - avail);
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
  if (poll(fds.data(), fds.size(), timeoutMs) > 0 && count > 0) {
    // Plugins (a sound server's) do their own bookkeeping here; the events themselves are not
    // needed, the next write tells.
    unsigned short events = 0;
    snd_pcm_poll_descriptors_revents(pcm_, fds.data() + 1, static_cast<unsigned>(count), &events);
  }
}

void WavePlayback::Run() {
  const std::uint64_t frameBytes = wave_.Format().blockAlign;
  const std::uint64_t total = wave_.FrameCount();
  std::vector<unsigned char> block(periodFrames_ * frameBytes);
  std::uint64_t written = playedFrames_.load();  // frames the device took, silence included
  std::uint64_t blockFrames = 0;                 // in the block, not yet taken by the device
  std::uint64_t blockOffset = 0;
  bool endOfData = false;
  std::uint64_t dataFrames = written;  // frames of the file read, all written before any silence
  int quickWakes = 0;  // waits in a row that the device ended at once without room

  while (!stopRequested_.load()) {
    // The end: the device has played the last sample of the file. A file that ends before its
    // header says (cut while it played) ends there too.
    if (playedFrames_.load() >= total) break;
    if (endOfData && playedFrames_.load() >= dataFrames) {
      playedFrames_.store(total);
      break;
    }
    if (blockFrames == 0) {
      if (!endOfData) {
        const std::int64_t frames = wave_.ReadFrames(block.data(), periodFrames_);
        // The end of the data, or a read error, which ends the sound as the end does.
        if (frames <= 0) {
          endOfData = true;
          continue;  // perhaps the device has played everything already
        } else {
          blockFrames = static_cast<std::uint64_t>(frames);
          dataFrames += blockFrames;
        }
      }
      if (endOfData) {
        // Silence after the sound keeps the device running until it has played the last
        // sample; it is never counted.
        snd_pcm_format_set_silence(format_, block.data(),
                                   static_cast<unsigned>(periodFrames_ * wave_.Format().channels));
        blockFrames = periodFrames_;
      }
      blockOffset = 0;
    }
    snd_pcm_sframes_t room = snd_pcm_avail_update(pcm_);
    if (room >= 0 && static_cast<std::uint64_t>(room) < std::min(periodFrames_, blockFrames) &&
        snd_pcm_state(pcm_) == SND_PCM_STATE_RUNNING) {
      const auto before = std::chrono::steady_clock::now();
      WaitForDevice(kLookMs);
      // A device whose poll never blocks would turn this into a busy loop.
      if (std::chrono::steady_clock::now() - before < std::chrono::milliseconds(1)) {
        if (++quickWakes > 2) {
          pollfd wake{wakeFd_, POLLIN, 0};
          poll(&wake, 1, 5);
        }
      } else {
        quickWakes = 0;
      }
      Publish(written);
      continue;
    }
    const snd_pcm_sframes_t taken =
        room < 0 ? room
                 : snd_pcm_writei(pcm_, block.data() + blockOffset * frameBytes,
                                  std::min<std::uint64_t>(blockFrames, std::max<snd_pcm_sframes_t>(room, 1)));
    if (taken == -EAGAIN) {
      WaitForDevice(kLookMs);
    } else if (taken < 0) {
      // An underrun is mended by preparing again; anything else ends the sound here, as if
      // it had played to its end.
      if (snd_pcm_recover(pcm_, static_cast<int>(taken), 1) < 0) {
        playedFrames_.store(total);
        break;
      }
    } else {
      blockFrames -= static_cast<std::uint64_t>(taken);
      blockOffset += static_cast<std::uint64_t>(taken);
      written += static_cast<std::uint64_t>(taken);
    }
    Publish(written);
  }
  running_.store(false);
}

}  // namespace corvelle
