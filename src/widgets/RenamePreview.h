// The renamer controls of both windows: the pattern shown in them, and the step of Timer1.
#pragma once

#include <array>

#include "tags/RenamePattern.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace corvelle {

// A window's six field lists, six "activate" boxes, two separator lists and its locked preview
// box.
struct RenameControls {
  std::array<QComboBox*, kRenameSlotCount> fields{};
  std::array<QCheckBox*, kRenameSlotCount> boxes{};
  QComboBox* betweenTags = nullptr;
  QComboBox* insideTag = nullptr;
  QLineEdit* preview = nullptr;
};

// Shows the pattern in the lists and boxes without running their handlers (the pattern already
// holds what they show).
void ShowPattern(const RenamePattern& pattern, const RenameControls& controls);

// Each field list enabled exactly while its box is ticked; with no box ticked, slot 0 ticked
// and its list set to "Title" as a click would set them (so the window's handlers see the change
// too); then the preview name in the preview box, which is only written when it changes.
void ShowPreviewName(RenamePattern& pattern, const RenameControls& controls);

}  // namespace corvelle
