// Which option controls each encoder shows, and the captions the arrangement sets.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "encoders/EncoderName.h"

namespace corvelle {

// One control of the option panel and the encoders that show it. A frame hides what it holds.
struct PanelVisibilityRow {
  std::string_view control;
  bool l3enc;
  bool tompg;
  bool dwav2mp3;
  bool bladeEnc;
};

inline constexpr PanelVisibilityRow kPanelVisibility[] = {
    {"Check1", true, false, true, false},   {"Check2", true, false, false, true},
    {"Check3", true, false, true, true},    {"Frame5", false, true, false, false},
    {"Frame6", false, true, false, false},  {"Frame7", false, true, false, false},
    {"Frame8", false, true, false, false},  {"Frame9", false, true, false, false},
    {"Frame3", true, true, true, true},     {"Option1", false, false, true, false},
    {"Option2", false, false, true, false}, {"Combo1", true, true, false, true},
    {"Frame14", false, false, false, true}, {"Frame13", false, false, false, true},
};

bool IsShownFor(const PanelVisibilityRow& row, EncoderKind kind);

// The rows' controls that the encoder shows, in table order.
std::vector<std::string_view> ShownPanelControls(EncoderKind kind);

// Whether a control of the panel is visible for the encoder; a control inside a frame
// ("Combo3" in "Frame5", "Check10" in "Frame14") follows its frame. False for unknown names.
bool IsPanelControlShown(std::string_view control, EncoderKind kind);

inline constexpr std::string_view kBitrateFrameCaption = "Bitrate (kbit/s):";
inline constexpr std::string_view kTompgBitrateFrameCaption = "Bitrate / Ch. (kbit/s)";
inline constexpr std::string_view kCrcCaption = "CRC Checking";
inline constexpr std::string_view kBladeCrcCaption =
    "CRC Checking (only needed when streaming the MP3 in Realtime over the Internet)";

// The caption of the bitrate frame Frame3.
std::string_view Frame3Caption(EncoderKind kind);
// The caption of Check2; nullopt where the arrangement leaves it as it is (TOMPG, DWAV2MP3).
std::optional<std::string_view> Check2Caption(EncoderKind kind);

}  // namespace corvelle
