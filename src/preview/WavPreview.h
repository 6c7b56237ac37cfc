// The WAV preview of the source tab as a model: the play button, the position bar and its
// percentage, the volume bar, driven by the 50 ms tick. The window shows what it holds.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/MediaControl.h"
#include "platform/WaveOutVolume.h"
#include "preview/VolumeRule.h"

namespace corvelle {

inline constexpr std::string_view kPlayWavCaption = "&Play wAV";
inline constexpr std::string_view kStopCaption = "&Stop";

// The number at the start of a reply ("1500" → 1500, " 12ms" → 12, "" or "x" → 0), as the
// replies of the media control are read.
double LeadingNumber(std::string_view text);

// Every command goes to the media control under the alias "sound"; the replies of the
// commands that do something are not looked at, so a failure ends a step quietly and the
// next tick shows the device as it is.
class WavPreview {
 public:
  WavPreview(MediaCommandSender& media, VolumeDevice& volume);

  // The play button: stops and closes whatever plays; when the caption read "&Play wAV",
  // opens the file under the cursor of the source list and plays it. cursorFileShortPath
  // gives the file's short path, or nullopt when it cannot be built (then the click only
  // stops). The caption itself changes at the next tick.
  void Command8_Click(const std::function<std::optional<std::string>()>& cursorFileShortPath);
  // The 50 ms tick: the volume, then the position.
  void Timer2_Timer();
  void ShowVolume();
  void StepVolume(VolumeStep step);
  // "stop sound", then "close sound": a click in the source list and the window's unload.
  void StopPreview();

  const std::string& Command8Caption() const { return caption_; }
  // The drawn part of the position bar, 0 when it is clear. It only grows while a sound
  // plays: a drawing is never cleared first.
  float PositionBar() const { return positionBar_; }
  // Label10: empty before the first tick, then the position as a whole percentage.
  const std::string& Label10() const { return label_; }
  // VolumeFraction, which the volume bar shows.
  float VolumeFractionShown() const { return volumeFraction_; }

 private:
  std::string Send(std::string_view command) { return media_.SendString(command); }
  void ShowIdle();

  MediaCommandSender& media_;
  VolumeDevice& volume_;
  std::string caption_{kPlayWavCaption};
  float positionBar_ = 0;
  std::string label_;
  float volumeFraction_ = 0;
};

}  // namespace corvelle
