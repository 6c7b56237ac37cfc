// The default output's volume over the ALSA simple mixer.
#include "platform/WaveOutVolume.h"

#include "platform/AlsaMessages.h"

#include <alsa/asoundlib.h>

#include <cmath>
#include <utility>

namespace corvelle {
namespace {

// Converts between packed 16-bit levels and the raw range of an ALSA mixer element. Reading and
// setting both go through Attach, which opens the mixer on first need and keeps it until a failed
// event read in GetVolume, or destruction, leads to Detach. mixer_ and element_ are set and
// cleared together, so a non-null element_ means both can be used.
constexpr auto kRetryInterval = std::chrono::seconds(3);
constexpr double kFullLevel = 65535.0;

}  // namespace

std::uint16_t LevelOfMixerValue(long value, long min, long max) {
  // Guards the division below against an empty range.
  if (max <= min) return 0;
  if (value <= min) return 0;
  if (value >= max) return 65535;
  // In a range of 0 to 87, value 43 gives 43 * 65535 / 87, rounded to 32391; MixerValueOfLevel
  // turns that back into 43.
  return static_cast<std::uint16_t>(
      std::lround(static_cast<double>(value - min) * kFullLevel / static_cast<double>(max - min)));
}

long MixerValueOfLevel(std::uint16_t level, long min, long max) {
  if (max <= min) return min;
  return min + std::lround(static_cast<double>(level) * static_cast<double>(max - min) / kFullLevel);
}

WaveOutVolume::WaveOutVolume(std::string controlName) : controlName_(std::move(controlName)) {
  QuietAlsaMessages();
}

WaveOutVolume::~WaveOutVolume() { Detach(); }

bool WaveOutVolume::Attach() {
  if (element_ != nullptr) return true;
  const auto now = std::chrono::steady_clock::now();
  if (now < nextAttempt_) return false;
  // Set before the attempt, so a failed one also holds off the next for the full interval; until
  // then callers get false without opening anything.
  nextAttempt_ = now + kRetryInterval;

  snd_mixer_t* mixer = nullptr;
  if (snd_mixer_open(&mixer, 0) < 0) return false;
  if (snd_mixer_attach(mixer, controlName_.c_str()) < 0 ||
      snd_mixer_selem_register(mixer, nullptr, nullptr) < 0 || snd_mixer_load(mixer) < 0) {
    snd_mixer_close(mixer);
    return false;
  }
  for (const char* name : {"Master", "PCM"}) {
    snd_mixer_selem_id_t* id = nullptr;
    snd_mixer_selem_id_alloca(&id);
    snd_mixer_selem_id_set_index(id, 0);
    snd_mixer_selem_id_set_name(id, name);
    snd_mixer_elem_t* element = snd_mixer_find_selem(mixer, id);
    if (element != nullptr && snd_mixer_selem_has_playback_volume(element)) {
      // The element belongs to the mixer, so the mixer must stay open as long as element_ is in
      // use.
      mixer_ = mixer;
      element_ = element;
      return true;
    }
  }
  snd_mixer_close(mixer);
  return false;
}

void WaveOutVolume::Detach() {
  if (mixer_ != nullptr) snd_mixer_close(mixer_);
  mixer_ = nullptr;
  element_ = nullptr;
}

bool WaveOutVolume::Available() { return Attach(); }

std::uint32_t WaveOutVolume::GetVolume() {
  if (!Attach()) return 0;
  // Take in what other programs changed since the last read; a mixer that went away (a sound
  // server that ended) is let go and looked for again later.
  if (snd_mixer_handle_events(mixer_) < 0) {
    Detach();
    return 0;
  }
  long min = 0;
  long max = 0;
  snd_mixer_selem_get_playback_volume_range(element_, &min, &max);
  long left = 0;
  long right = 0;
  if (snd_mixer_selem_get_playback_volume(element_, SND_MIXER_SCHN_FRONT_LEFT, &left) < 0)
    return 0;
  if (snd_mixer_selem_is_playback_mono(element_) ||
      snd_mixer_selem_get_playback_volume(element_, SND_MIXER_SCHN_FRONT_RIGHT, &right) < 0)
    right = left;
  return PackVolume(LevelOfMixerValue(left, min, max), LevelOfMixerValue(right, min, max));
}

void WaveOutVolume::SetVolume(std::uint32_t packed) {
  if (!Attach()) return;
  // Refreshes the values ALSA has cached, so the steps below start from the present volume.
  snd_mixer_handle_events(mixer_);
  long min = 0;
  long max = 0;
  snd_mixer_selem_get_playback_volume_range(element_, &min, &max);
  // Only works out the raw value for a channel; the writing is done further down.
  const auto set = [&](snd_mixer_selem_channel_id_t channel, std::uint16_t level) {
    long current = 0;
    snd_mixer_selem_get_playback_volume(element_, channel, &current);
    long value = MixerValueOfLevel(level, min, max);
    // A coarse mixer (few steps) would round a small change back to where it was: it moves
    // at least one of its own steps towards the new level.
    const std::uint16_t currentLevel = LevelOfMixerValue(current, min, max);
    // In a range of 0 to 10 at value 5 (level 32768), a request for 34000 rounds to 5 again and is
    // raised to 6. An unchanged level moves nothing.
    if (value == current && level > currentLevel && value < max) ++value;
    if (value == current && level < currentLevel && value > min) --value;
    return value;
  };
  if (snd_mixer_selem_is_playback_mono(element_)) {
    snd_mixer_selem_set_playback_volume_all(element_,
                                            set(SND_MIXER_SCHN_MONO, LeftLevel(packed)));
    return;
  }
  // Both values are worked out before either is written, so the right channel's step is not
  // measured from a volume the left write may have changed.
  const long left = set(SND_MIXER_SCHN_FRONT_LEFT, LeftLevel(packed));
  const long right = set(SND_MIXER_SCHN_FRONT_RIGHT, RightLevel(packed));
  snd_mixer_selem_set_playback_volume(element_, SND_MIXER_SCHN_FRONT_LEFT, left);
  snd_mixer_selem_set_playback_volume(element_, SND_MIXER_SCHN_FRONT_RIGHT, right);
}

}  // namespace corvelle
