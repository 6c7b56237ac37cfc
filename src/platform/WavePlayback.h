// One WAV file played through an ALSA PCM in a thread of its own, polled for its position.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include <alsa/asoundlib.h>

#include "wav/WaveFile.h"

namespace corvelle {

// The PCM is opened and set up for the file's format when the object is made; the thread
// writes the samples once Play() is called. Only the thread touches the PCM while it runs;
// the position is published as the frames the device has really played (written less the
// device's delay), so it reaches the length only when the last sample has been heard.
class WavePlayback {
 public:
  // nullptr when the file is no PCM WAV file this can play, or the PCM cannot be opened
  // (missing, busy) or does not take the file's format, channels or rate.
  static std::unique_ptr<WavePlayback> Open(const std::string& path, const std::string& pcmName);
  ~WavePlayback();
  WavePlayback(const WavePlayback&) = delete;
  WavePlayback& operator=(const WavePlayback&) = delete;

  // Starts playing from the current position; nothing while it plays or once it has ended.
  void Play();
  // Stops at once and drops what the device still holds; the position stays where the sound
  // stopped.
  void Stop();

  std::uint64_t LengthMs() const;
  std::uint64_t PositionMs() const;

 private:
  WavePlayback(WaveFile wave, snd_pcm_t* pcm, snd_pcm_format_t format,
               std::uint64_t periodFrames, std::uint64_t bufferFrames, int wakeFd);
  void Run();
  void Join();
  // Waits until the device takes more frames, the wake-up is signalled or timeoutMs passes.
  void WaitForDevice(int timeoutMs);
  void Publish(std::uint64_t written);

  WaveFile wave_;
  snd_pcm_t* pcm_;
  snd_pcm_format_t format_;
  std::uint64_t periodFrames_;
  std::uint64_t bufferFrames_;
  int wakeFd_;
  std::thread thread_;
  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> running_{false};
  std::atomic<std::uint64_t> playedFrames_{0};
};

}  // namespace corvelle
