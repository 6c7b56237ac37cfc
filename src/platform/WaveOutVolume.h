// The volume of the default sound output as one packed value: left level in the low 16 bits,
// right level in the high 16 bits, each 0 (silent) to 65535 (full).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

typedef struct _snd_mixer snd_mixer_t;
typedef struct _snd_mixer_elem snd_mixer_elem_t;

namespace corvelle {

// Where the WAV preview reads and sets the volume.
class VolumeDevice {
 public:
  virtual ~VolumeDevice() = default;
  // The packed volume; 0 when it cannot be read.
  virtual std::uint32_t GetVolume() = 0;
  // Sets the packed volume; ignored where there is nothing to set.
  virtual void SetVolume(std::uint32_t packed) = 0;
};

inline std::uint16_t LeftLevel(std::uint32_t packed) { return static_cast<std::uint16_t>(packed); }
inline std::uint16_t RightLevel(std::uint32_t packed) {
  return static_cast<std::uint16_t>(packed >> 16);
}
inline std::uint32_t PackVolume(std::uint16_t left, std::uint16_t right) {
  return std::uint32_t(left) | std::uint32_t(right) << 16;
}

// A mixer value in [min, max] as a level of 0..65535 and back, both rounded to the nearest.
std::uint16_t LevelOfMixerValue(long value, long min, long max);
long MixerValueOfLevel(std::uint16_t level, long min, long max);

// The ALSA simple mixer of a control device (by default the default one): its "Master"
// element, else its "PCM" element, with a playback volume. A mono element serves both
// channels (it reads as both, and takes the left level). Without a mixer the volume reads as
// 0 and sets are ignored; the mixer is looked for again every few seconds, so a sound server
// that starts later is found. External changes are seen at the next read.
class WaveOutVolume : public VolumeDevice {
 public:
  explicit WaveOutVolume(std::string controlName = "default");
  ~WaveOutVolume() override;
  WaveOutVolume(const WaveOutVolume&) = delete;
  WaveOutVolume& operator=(const WaveOutVolume&) = delete;

  // Whether a mixer element serves the volume now.
  bool Available();
  std::uint32_t GetVolume() override;
  void SetVolume(std::uint32_t packed) override;

 private:
  bool Attach();
  void Detach();

  std::string controlName_;
  snd_mixer_t* mixer_ = nullptr;
  snd_mixer_elem_t* element_ = nullptr;
  std::chrono::steady_clock::time_point nextAttempt_{};
};

}  // namespace corvelle
