// Which option controls each encoder shows, and the captions the arrangement sets.
#include "encoders/OptionPanelArrangement.h"

namespace corvelle {
namespace {

// Works out which option controls and captions go with an encoder. The rows of kPanelVisibility
// carry one flag per encoder, and IsShownFor picks the flag for a kind. A control that sits in a
// frame is first mapped to that frame through kContainedControls, so the frame's row decides for
// it.
struct Containment {
  std::string_view control;
  std::string_view frame;
};

inline constexpr Containment kContainedControls[] = {
    {"Combo3", "Frame5"},   {"Combo4", "Frame6"},   {"Combo5", "Frame7"},
    {"Combo6", "Frame8"},   {"Combo7", "Frame9"},   {"Combo11", "Frame13"},
    {"Check10", "Frame14"}, {"Check11", "Frame14"}, {"Option3", "Frame14"},
    {"Option4", "Frame14"},
};

}  // namespace

bool IsShownFor(const PanelVisibilityRow& row, EncoderKind kind) {
  switch (kind) {
    case EncoderKind::L3enc: return row.l3enc;
    case EncoderKind::Tompg: return row.tompg;
    case EncoderKind::BladeEnc: return row.bladeEnc;
    case EncoderKind::Dwav2mp3: break;
  }
  return row.dwav2mp3;
}

// The result follows the row order of kPanelVisibility and names only controls with a row of their
// own.
std::vector<std::string_view> ShownPanelControls(EncoderKind kind) {
  std::vector<std::string_view> shown;
  for (const PanelVisibilityRow& row : kPanelVisibility)
    if (IsShownFor(row, kind)) shown.push_back(row.control);
  return shown;
}

bool IsPanelControlShown(std::string_view control, EncoderKind kind) {
  // Combo5 becomes Frame7 here, for example. No frame is itself listed as a contained control, so
  // the name changes at most once.
  for (const Containment& contained : kContainedControls)
    if (contained.control == control) control = contained.frame;
  for (const PanelVisibilityRow& row : kPanelVisibility)
    if (row.control == control) return IsShownFor(row, kind);
  // A name without a row counts as hidden.
  return false;
}

std::string_view Frame3Caption(EncoderKind kind) {
  return kind == EncoderKind::Tompg ? kTompgBitrateFrameCaption : kBitrateFrameCaption;
}

std::optional<std::string_view> Check2Caption(EncoderKind kind) {
  if (kind == EncoderKind::L3enc) return kCrcCaption;
  if (kind == EncoderKind::BladeEnc) return kBladeCrcCaption;
  // Tompg and Dwav2mp3 end here, with no caption to set.
  return std::nullopt;
}

}  // namespace corvelle
