// The preview's button, tick and volume steps.
#include "preview/WavPreview.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace corvelle {

double LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const std::size_t begin = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) ++i;
  const std::string number(text.substr(begin, i - begin));
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  return end == number.c_str() || !std::isfinite(value) ? 0.0 : value;
}

WavPreview::WavPreview(MediaCommandSender& media, VolumeDevice& volume)
    : media_(media), volume_(volume) {}

void WavPreview::Command8_Click(
    const std::function<std::optional<std::string>()>& cursorFileShortPath) {
  StopPreview();
  if (caption_ != kPlayWavCaption) return;
  const std::optional<std::string> shortPath = cursorFileShortPath();
  if (!shortPath) return;
  Send("open waveaudio!" + *shortPath + " alias sound");
  Send("play sound");
}

void WavPreview::Timer2_Timer() {
  ShowVolume();
  const double length = LeadingNumber(Send("status sound length"));
  if (length == 0) {
    ShowIdle();
    return;
  }
  const double position = LeadingNumber(Send("status sound position"));
  const float fraction = static_cast<float>(position) / static_cast<float>(length);
  if (fraction != 1.0f) {
    positionBar_ = std::max(positionBar_, std::clamp(fraction, 0.0f, 1.0f));
    // The percentage of the single fraction itself: multiplied in single precision, a
    // fraction just below a half percent (57 of 200 ms is 0.28499999) would round up.
    label_ = std::to_string(std::lround(static_cast<double>(fraction) * 100.0)) + "%";
    if (caption_ == kPlayWavCaption) caption_ = kStopCaption;
    return;
  }
  ShowIdle();
  StopPreview();
}

void WavPreview::ShowIdle() {
  positionBar_ = 0;
  label_ = "0%";
  if (caption_ == kStopCaption) caption_ = kPlayWavCaption;
}

void WavPreview::ShowVolume() {
  // The bar is cleared and drawn anew for a new fraction: it shows exactly VolumeFraction.
  volumeFraction_ = VolumeFraction(LeftLevel(volume_.GetVolume()));
}

void WavPreview::StepVolume(VolumeStep step) {
  const std::uint32_t stepped = SteppedVolume(volume_.GetVolume(), step);
  volumeFraction_ = VolumeFraction(LeftLevel(stepped));
  volume_.SetVolume(stepped);
}

void WavPreview::StopPreview() {
  Send("stop sound");
  Send("close sound");
}

}  // namespace corvelle
