// The renamer controls: the pattern shown, and the step of Timer1.
#include "tags/RenameName.h"

#include "widgets/RenamePreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "widgets/QuietSet.h"

namespace corvelle {

// Carries a rename pattern into a window's controls and its preview. Index n of the field lists
// and boxes stands for slot n of the pattern, so both sides must keep the same order. ShowPattern
// fills everything in at once, while ShowPreviewName is meant to run repeatedly and touches only
// what differs.
void ShowPattern(const RenamePattern& pattern, const RenameControls& controls) {
  for (std::size_t slot = 0; slot < controls.fields.size(); ++slot) {
    SetQuietly(controls.fields[slot], pattern.Slots()[slot].field);
    SetQuietly(controls.boxes[slot], pattern.Slots()[slot].active);
  }
  SetQuietly(controls.betweenTags, pattern.betweenTagsPosition());
  SetQuietly(controls.insideTag, pattern.insideTagPosition());
}

void ShowPreviewName(RenamePattern& pattern, const RenameControls& controls) {
  for (int k = 0; k < kRenameSlotCount; ++k) {
    QComboBox* field = controls.fields[static_cast<std::size_t>(k)];
    const bool enabled = pattern.FieldListEnabled(k);
    if (field->isEnabled() != enabled) field->setEnabled(enabled);
  }
  if (pattern.EnsureOneActive()) {
    controls.boxes[0]->setChecked(true);
    // The loop above ran while slot 0 was still inactive, so its list is enabled here.
    controls.fields[0]->setEnabled(true);
    controls.fields[0]->setCurrentIndex(0);
  }
  const QString preview = QString::fromStdString(PreviewName(pattern));
  if (controls.preview->text() != preview) controls.preview->setText(preview);
}

}  // namespace corvelle
