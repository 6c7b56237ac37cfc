// The output folder frame: folder and drive change, the free-space figure and New Folder.
// Before any Qt header: the renamer model has a member named like Qt's "slots" keyword.
#include "settings/CorvelleSettings.h"

#include "corvelle/OutputFolderFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/FileSpec.h"
#include "widgets/Colours.h"
#include "corvelle/OutputFolderText.h"
#include "corvelle/PlacedControl.h"
#include "platform/DiskSpace.h"
#include "platform/FolderCreation.h"
#include "widgets/Dialogs.h"
#include "widgets/DriveList.h"
#include "widgets/FolderList.h"
#include "widgets/Fonts.h"

namespace corvelle {
namespace {

constexpr int kFrameLeft = 120;
constexpr int kFrameTop = 480;
constexpr double kRowPointSize = 9.75;

const QString kNewFolderCaption = QStringLiteral("&New Folder");
const QString kOkCaption = QStringLiteral("&OK");

float FreeMegabytes(const QString& drive) {
  return FreeSpaceMegabytes(DiskSpace(drive.toStdString()));
}

}  // namespace

OutputFolderFrame::OutputFolderFrame(CorvelleState& state, QWidget* page)
    : CaptionedFrame(QStringLiteral("Output Folder:"), page), state_(state) {
  setObjectName(QStringLiteral("Frame1"));
  PlaceOnPage(this, kFrameLeft, kFrameTop, 5655, 1935);
  // A frame is opaque: the page's gradient does not show through it.
  setAutoFillBackground(true);

  // Drive2 and Dir2 are placed on the tab at 240,720 and 240,1080.
  drive2_ = Inside(new DriveList(this), "Drive2", 240 - kFrameLeft, 720 - kFrameTop, 5415, 315);
  PaintOnNavy(drive2_, kYellow);
  dir2_ = Inside(new FolderList(this), "Dir2", 240 - kFrameLeft, 1080 - kFrameTop, 5415, 930);

  auto* label9 = Inside(new QLabel(QStringLiteral("Free Space on Drive:"), this), "Label9", 120,
                        1560, 0, 0);
  label9->setFont(ApplicationFont(kRowPointSize));
  label9->adjustSize();
  label8_ = Inside(new QLabel(this), "Label8", 2160, 1560, 0, 0);
  label8_->setFont(ApplicationFont(kRowPointSize));
  label8_->adjustSize();

  // Above the labels: while a name is typed the box covers the free-space row.
  text9_ = Inside(new QLineEdit(QStringLiteral("New Folder"), this), "Text9", 120, 1560, 3495, 285);
  text9_->hide();
  command16_ =
      Inside(new QPushButton(QStringLiteral("C&ancel"), this), "Command16", 3720, 1560, 735, 255);
  command16_->hide();
  command15_ = Inside(new QPushButton(kNewFolderCaption, this), "Command15", 4560, 1560, 975, 255);

  connect(drive2_, &DriveList::Change, this, &OutputFolderFrame::Drive2_Change);
  connect(dir2_, &FolderList::Change, this, &OutputFolderFrame::Dir2_Change);
  // The folder list can leave its drive here (every path starts at "/"); the drive list
  // follows, or the next tick would pull the folder list back.
  drive2_->follow(dir2_);
  connect(command15_, &QPushButton::clicked, this, &OutputFolderFrame::Command15_Click);
  connect(command16_, &QPushButton::clicked, this, &OutputFolderFrame::Command16_Click);
  // Enter in the name box confirms, as "&OK" does.
  connect(text9_, &QLineEdit::returnPressed, this, &OutputFolderFrame::Command15_Click);
}

void OutputFolderFrame::ShowOutputFolder() {
  const QString before = dir2_->path();
  dir2_->setPath(QString::fromStdString(state_.OutputFolder));
  // The list emits its change only when its path moved; OutputFolder follows it regardless.
  if (dir2_->path() == before) Dir2_Change();
  drive2_->setDrive(dir2_->path());
}

bool OutputFolderFrame::Timer1Tick() {
  if (!dir2_->setDrive(drive2_->drive())) return false;
  ShowFreeSpace();
  return true;
}

void OutputFolderFrame::ShowFreeSpace() {
  const FreeSpaceText shown = FreeSpaceLabelText(FreeMegabytes(drive2_->drive()));
  QFont font = label8_->font();
  font.setBold(shown.bold);
  label8_->setFont(font);
  label8_->setText(shown.text);
  label8_->adjustSize();
}

void OutputFolderFrame::Drive2_Change() {
  label8_->clear();
  if (!drive2_->pointFolderList(dir2_)) return;
  // The plain form; the next tick gives the warning and the boldness where due.
  label8_->setText(FreeSpaceNormalText(FreeMegabytes(drive2_->drive())));
  label8_->adjustSize();
}

void OutputFolderFrame::Dir2_Change() {
  state_.OutputFolder = HeldFolder(dir2_->path().toStdString());
  setTitle(OutputFolderCaption(QString::fromStdString(state_.OutputFolder), dir2_->path()));
}

void OutputFolderFrame::Command15_Click() {
  emit timer1StopRequested();
  label8_->clear();

  if (command15_->text() == kNewFolderCaption) {
    text9_->show();
    command16_->show();
    command15_->setText(kOkCaption);
    text9_->setText(QStringLiteral("New Folder"));
    text9_->setFocus();
    text9_->setSelection(0, 10);
    return;
  }

  const QString name = CleanedFolderName(text9_->text());
  text9_->setText(name);
  BackToIdle();
  if (!name.isEmpty()) {
    const QString path =
        QString::fromStdString(JoinFolderFile(state_.OutputFolder, name.toStdString()));
    if (CreateNewDirectory(path.toStdString()) == FolderCreation::Failed) {
      // OutputFolder stays where it was; the user learns why nothing moved.
      Dialogs::current().MessageBox(
          QStringLiteral("The folder could not be created:\n") + path,
          MessageBoxStyle::OkOnly + MessageBoxStyle::Critical, QStringLiteral("Corvelle"));
    } else {
      dir2_->setPath(path);
      Dir2_Change();
    }
  }
  emit timer1StartRequested();
}

void OutputFolderFrame::Command16_Click() {
  emit timer1StartRequested();
  BackToIdle();
}

void OutputFolderFrame::BackToIdle() {
  text9_->hide();
  command16_->hide();
  command15_->setText(kNewFolderCaption);
}

}  // namespace corvelle
