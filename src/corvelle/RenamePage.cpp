// The Rename tab's handlers: one rename, the Rename-all walk, and the preview on Timer1's tick.
// Before any Qt header: the renamer model has a member named like Qt's "slots" keyword.
#include "settings/CorvelleSettings.h"
#include "tags/Renamer.h"

#include "corvelle/RenamePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "corvelle/FindControl.h"
#include "widgets/ListClick.h"
#include "widgets/RenamePreview.h"
#include "corvelle/Mp3Lists.h"
#include "corvelle/Mp3Page.h"
#include "platform/RenameNoReplace.h"

#undef slots

namespace corvelle {

RenamePage::RenamePage(CorvelleState& state, Mp3Page& mp3Page, QWidget* root)
    : QObject(root), state_(state), mp3Page_(mp3Page), lists_(mp3Page.lists()) {
  list3_ = FindControl<QListWidget>(root, QStringLiteral("List3"));
  for (int k = 0; k < kRenameSlotCount; ++k) {
    const auto slot = static_cast<std::size_t>(k);
    combo8_[slot] = FindControl<QComboBox>(root, QStringLiteral("Combo8_%1").arg(k));
    check4_[slot] = FindControl<QCheckBox>(root, QStringLiteral("Check4_%1").arg(k));
  }
  command12_ = FindControl<QPushButton>(root, QStringLiteral("Command12"));
  command13_ = FindControl<QPushButton>(root, QStringLiteral("Command13"));
  text8_ = FindControl<QLineEdit>(root, QStringLiteral("Text8"));

  connect(new ListClick(list3_), &ListClick::Click, this, &RenamePage::List3_Click);
  connect(command12_, &QPushButton::clicked, this, &RenamePage::Command12_Click);
  connect(command13_, &QPushButton::clicked, this, &RenamePage::Command13_Click);
}

void RenamePage::ShowPreviewName() {
  RenameControls controls;
  controls.fields = combo8_;
  controls.boxes = check4_;
  controls.preview = text8_;
  corvelle::ShowPreviewName(state_.renamePattern, controls);
}

void RenamePage::RenameByTag(int listIndex) {
  const QString path = lists_.At(listIndex);
  if (path.isEmpty()) return;
  const RenameByTagResult result = corvelle::RenameByTag(
      path.toStdString(), state_.renamePattern, TagMode::RefuseIfTagged, RenameNoReplace, walk_);
  switch (result.outcome) {
    case RenameByTagOutcome::Renamed:
      lists_.Replace(listIndex, QString::fromStdString(result.newPath));
      break;
    case RenameByTagOutcome::LeftInPlace:
      ++cursor_;
      break;
    default:  // failed; too short does not occur in this program's mode
      mp3Page_.ShowAccessDenied();
      DisableRenameButtons();
      break;
  }
}

void RenamePage::DisableRenameButtons() {
  command12_->setEnabled(false);
  command13_->setEnabled(false);
}

void RenamePage::List3_Click() {
  if (SelectedRow(list3_) < 0) return;
  command12_->setEnabled(true);
  command13_->setEnabled(true);
  command12_->setFocus();
}

void RenamePage::Command12_Click() {
  const int row = SelectedRow(list3_);
  if (row < 0) return;
  RenameByTag(row);
  DisableRenameButtons();
}

// A renamed entry moves to the end, so the next one slides to the cursor; an entry left in
// place is stepped over, and a failed one is tried again at the next step.
void RenamePage::Command13_Click() {
  cursor_ = 0;
  // Remembers each stem's next free suffix, so that many equal tags cost no search of every
  // name the walk has already given.
  RenameWalk walk;
  walk_ = &walk;
  const int count = lists_.Count();
  for (int step = 0; step < count; ++step) {
    RenameByTag(cursor_);
    DisableRenameButtons();
  }
  walk_ = nullptr;
}

}  // namespace corvelle
