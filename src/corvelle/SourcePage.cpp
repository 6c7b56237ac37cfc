// The "&wAV Source" tab: its controls, the browser, the inspection on a click and the list.
// Before any Qt header: the renamer model has a member named like Qt's "slots" keyword.
#include "settings/CorvelleSettings.h"

#include "corvelle/SourcePage.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>

#include "common/FileSpec.h"
#include "common/ShortPath.h"
#include "corvelle/MainColors.h"
#include "widgets/Colours.h"
#include "corvelle/OptionPanelWrappedButton.h"
#include "corvelle/PlacedControl.h"
#include "corvelle/PreviewBar.h"
#include "widgets/Dialogs.h"
#include "widgets/DriveList.h"
#include "widgets/FileList.h"
#include "widgets/FolderList.h"
#include "widgets/Fonts.h"

namespace corvelle {
namespace {

}  // namespace

SourcePage::SourcePage(CorvelleState& state, QWidget* page, QWidget* picture4)
    : QObject(page), state_(state) {
  // Must come before the connections below, which need the controls it creates. Without a picture
  // box its controls go straight on the page.
  Build(page, picture4 != nullptr ? picture4 : page);

  connect(drive1_, &DriveList::Change, this, &SourcePage::Drive1_Change);
  connect(dir1_, &FolderList::Change, this, &SourcePage::Dir1_Change);
  // The folder list can leave its drive here (every path starts at "/"); the drive list follows.
  drive1_->follow(dir1_);
  connect(file1_, &FileList::Click, this, &SourcePage::File1_Click);
  connect(command1_, &QPushButton::clicked, this, &SourcePage::Command1_Click);
  connect(command2_, &QPushButton::clicked, this, &SourcePage::Command2_Click);
  connect(command3_, &QPushButton::clicked, this, &SourcePage::Command3_Click);
  connect(check6_, &QCheckBox::toggled, this, &SourcePage::Check6_Click);

  // The box follows the switch whoever changes it: a click, or the settings restore.
  previousSwitchClick_ = state_.OnlyAdd16Bit.onClick;
  // Wraps the handler found on the switch: that one runs first, then the box is matched. The
  // lambda holds this object, so the destructor has to take it off again.
  state_.OnlyAdd16Bit.onClick = [this](bool checked) {
    if (previousSwitchClick_) previousSwitchClick_(checked);
    if (check6_ != nullptr && check6_->isChecked() != checked) {
      // Blocked, so that setting the box does not come back through toggled and Check6_Click to
      // the switch that is just reporting its change.
      const QSignalBlocker quiet(check6_);
      check6_->setChecked(checked);
    }
  };
}

// Puts the earlier handler back, or the switch would call into a destroyed page. The state must
// therefore still exist when the page goes.
SourcePage::~SourcePage() { state_.OnlyAdd16Bit.onClick = previousSwitchClick_; }

void SourcePage::Build(QWidget* page, QWidget* picture4) {
  // The picture box's controls first: the page's own controls lie above them.
  auto* command4 = Inside(new QPushButton(QStringLiteral("&Change Encoder"), picture4),
                             "Command4_1", 4290, 3060, 1455, 255);
  connect(command4, &QPushButton::clicked, this, &SourcePage::changeEncoderRequested);

  auto* label10 = SizedLabel(picture4, "Label10", QString(), 4230, 2280);
  label10->setFont(ArialFont(6.75));
  label10->setAlignment(Qt::AlignCenter);
  SetColours(label10, kPurple, kWhite);
  SizeToText(label10);

  label12_ = SizedLabel(picture4, "Label12", QString(), 2760, 480);
  label12_->setFont(ArialFont(6.75));
  SetColours(label12_, kDarkBlue, kWhite);
  SizeToText(label12_);

  auto* label13 = SizedLabel(picture4, "Label13", QStringLiteral("Encoding List:"), 120, 3120);
  label13->setFont(ApplicationFont(kApplicationPointSize, true));
  SetColours(label13, kDarkRed, kWhite);
  SizeToText(label13);

  drive1_ = OnPage(new DriveList(page), "Drive1", 120, 480, 5655, 315);
  PaintOnNavy(drive1_, kYellow);
  dir1_ = OnPage(new FolderList(page), "Dir1", 120, 840, 2535, 1605);
  file1_ = OnPage(new FileList(page), "File1", 2760, 1080, 3015, 1425);
  file1_->setPattern(QStringLiteral("*.wav"));

  check6_ = OnPage(new WrappedCheckBox(QStringLiteral("&only add 16-bit Files"), page), "Check6",
                   240, 2520, 1095, 375);
  SetColours(check6_, kPurple, kWhite);
  // Set before the constructor connects toggled, so taking over the stored value does not count as
  // a click.
  check6_->setChecked(state_.OnlyAdd16Bit.Checked());

  command1_ = OnPage(new QPushButton(QStringLiteral("&Add File(s)"), page), "Command1", 1560,
                     2520, 975, 375);
  // Stays off until an inspection asks for it in Show; Dir1_Change turns it off again.
  command1_->setEnabled(false);

  OnPage(new PreviewBar(page), "ProgressBar1", 2760, 2520, 3015, 135);
  auto* command9 =
      OnPage(new QPushButton(QStringLiteral("-"), page), "Command9", 2880, 2940, 255, 255);
  command9->setFont(ApplicationFont(9.75, true));
  OnPage(new PreviewBar(page), "ProgressBar2", 3240, 2940, 735, 135);
  OnPage(new QPushButton(QStringLiteral("+"), page), "Command14", 4080, 2940, 255, 255);
  command8_ = OnPage(new QPushButton(QStringLiteral("&Play wAV"), page), "Command8", 4680, 2940,
                     975, 255);
  command8_->setEnabled(false);

  command3_ = OnPage(new QPushButton(QStringLiteral("&Clear List"), page), "Command3", 240, 3120,
                     975, 255);
  command3_->setEnabled(false);
  command2_ = OnPage(new QPushButton(QStringLiteral("&Remove"), page), "Command2", 1560, 3120,
                     975, 255);
  command2_->setEnabled(false);

  list1_ = OnPage(new QListWidget(page), "List1", 120, 3720, 5655, 1035);
  // Several rows can be selected at once, and Command2_Click removes them together.
  list1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void SourcePage::ShowSourceFolder() {
  const QString before = dir1_->path();
  dir1_->setPath(QString::fromStdString(state_.SourceFolder));
  // The list emits its change only when its path moved; the tab's state follows it regardless.
  if (dir1_->path() == before) Dir1_Change();
  // The drive comes last and from the path the folder list now holds, not from the stored folder,
  // so the two lists agree.
  drive1_->setDrive(dir1_->path());
}

// The paths as UTF-8, in the order of the rows: entry 0 is the top row.
std::vector<std::string> SourcePage::EncodingList() const {
  std::vector<std::string> entries;
  entries.reserve(static_cast<std::size_t>(list1_->count()));
  for (int i = 0; i < list1_->count(); ++i) entries.push_back(list1_->item(i)->text().toStdString());
  return entries;
}

// Changes the first entry whose text equals the old path, case included, and stops there;
// Command1_Click keeps a path from being listed twice. Without a match nothing happens. The count
// stays the same, so encodingListChanged is not sent.
void SourcePage::RenameEntry(const QString& from, const QString& to) {
  const QSignalBlocker quiet(list1_);
  for (int i = 0; i < list1_->count(); ++i) {
    if (list1_->item(i)->text() != from) continue;
    list1_->item(i)->setText(to);
    return;
  }
}

void SourcePage::SetPreviewAvailable(bool available) {
  previewAvailable_ = available;
  // Play needs both conditions, and they arrive in either order. Each setter stores its own half
  // and combines it with the other, so a file clicked while the preview is unavailable gets its
  // button once it becomes available.
  command8_->setEnabled(playWavWanted_ && previewAvailable_);
}

void SourcePage::Drive1_Change() { drive1_->pointFolderList(dir1_); }

void SourcePage::Dir1_Change() {
  // The file list moves first, because the next line reads the folder back from it. FullPath also
  // relies on both lists showing the same folder.
  file1_->setPath(dir1_->path());
  state_.SourceFolder = HeldFolder(file1_->path().toStdString());
  // The file inspected last belongs to the folder just left, so its Play and Add buttons and its
  // format label go with it.
  SetPlayWavEnabled(false);
  command1_->setEnabled(false);
  label12_->clear();
  SizeToText(label12_);
}

void SourcePage::File1_Click() {
  const QString name = file1_->fileName();
  if (name.isEmpty()) return;
  // Sent before the inspection, so a preview still playing is told to stop before the newly
  // clicked file is opened.
  emit previewStopRequested();
  const std::optional<std::string> shortPath = ShortPath(FullPath(name).toStdString());
  // Without a short path there is no inspection: the label and the buttons keep what the previous
  // click gave them.
  if (!shortPath) return;
  Show(inspection_.CheckWaveFormat(*shortPath, state_.optionPanel.EncoderName(),
                                   state_.OnlyAdd16Bit.Text()));
  // Play is wanted whatever the inspection said, so a file refused for the encoding list can still
  // be listened to.
  SetPlayWavEnabled(true);
}

void SourcePage::Command1_Click() {
  QStringList listed;
  for (int i = 0; i < list1_->count(); ++i) listed << list1_->item(i)->text();

  // The selection is gathered in full before the first inspection, since Show may open a message
  // box for each file. With three files selected and one of them already listed, two are
  // inspected.
  QStringList batch;
  for (int i = 0; i < file1_->count(); ++i) {
    if (!file1_->isSelected(i)) continue;
    const QString path = FullPath(file1_->fileName(i));
    if (!listed.contains(path, Qt::CaseSensitive)) batch << path;
  }

  for (const QString& path : batch) {
    // A click inspected one file at most, and the encoder or the 16-bit switch may have changed
    // since, so each path is checked here with the current settings. A refused file is left out
    // and the loop goes on with the next.
    const WaveInspection inspection = inspection_.CheckWaveFormat(
        path.toStdString(), state_.optionPanel.EncoderName(), state_.OnlyAdd16Bit.Text());
    Show(inspection);
    if (inspection.accepted) list1_->addItem(path);
  }

  // Tests the whole list, not this batch: when nothing new was accepted but older entries exist,
  // the steps below still run and the signal carries the unchanged count.
  if (list1_->count() == 0) return;
  state_.SourceFolder = HeldFolder(dir1_->path().toStdString());
  SetPlayWavEnabled(false);
  command2_->setEnabled(true);
  command3_->setEnabled(true);
  emit encodingListChanged(list1_->count());
}

// takeItem hands the entry over to the caller, so it is deleted here.
void SourcePage::Command2_Click() {
  // From the end, so that no removal moves an entry still to be looked at.
  for (int i = list1_->count() - 1; i >= 0; --i)
    if (list1_->item(i)->isSelected()) delete list1_->takeItem(i);
  // While entries remain, Remove and Clear List stay enabled.
  if (list1_->count() == 0) ListEmptied();
}

void SourcePage::Command3_Click() {
  list1_->clear();
  ListEmptied();
}

void SourcePage::Check6_Click(bool checked) { state_.OnlyAdd16Bit.SetChecked(checked); }

// Applies the parts an inspection filled in. A message box holds up the rest until it is answered;
// without a new format label the old one stays. The Add button is only ever switched on here, so a
// refused file does not take it away from one accepted earlier.
void SourcePage::Show(const WaveInspection& inspection) {
  if (inspection.message) {
    const InspectionMessage& message = *inspection.message;
    Dialogs::current().MessageBox(QString::fromStdString(message.text), message.style,
                                  QString::fromStdString(message.title));
  }
  if (inspection.formatLabel) {
    label12_->setText(QString::fromStdString(*inspection.formatLabel));
    // Needed after each change of text: the label does not resize itself, and a longer text would
    // be cut off at the old width.
    SizeToText(label12_);
  }
  if (inspection.enableAddButton) command1_->setEnabled(true);
}

void SourcePage::SetPlayWavEnabled(bool enabled) {
  // The wish is kept apart from the button's state, so that SetPreviewAvailable can apply it
  // later.
  playWavWanted_ = enabled;
  command8_->setEnabled(playWavWanted_ && previewAvailable_);
}

// The common end of Remove and Clear List: with no entries left there is nothing to remove or
// clear, and listeners are told the count is 0.
void SourcePage::ListEmptied() {
  command2_->setEnabled(false);
  command3_->setEnabled(false);
  SetPlayWavEnabled(false);
  emit encodingListChanged(0);
}

// Asks the file list afresh on each call. The result is empty both when no file is current and
// when the path has no short form, so callers must test it.
std::optional<std::string> SourcePage::CursorFileShortPath() const {
  const QString name = file1_->fileName();
  if (name.isEmpty()) return std::nullopt;
  return ShortPath(FullPath(name).toStdString());
}

QString SourcePage::FullPath(const QString& fileName) const {
  // The folder comes from the folder list and the name from the file list; they fit together
  // because Dir1_Change points the file list at the same folder.
  return QString::fromStdString(JoinFolderFile(dir1_->path().toStdString(), fileName.toStdString()));
}

}  // namespace corvelle
