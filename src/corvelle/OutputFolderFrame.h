// The output folder frame Frame1 of the Encode tab: folder, drive, free space and New Folder.
#pragma once

#include "widgets/CaptionedFrame.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace corvelle {

class DriveList;
class FolderList;
struct CorvelleState;

// Frame1 with Drive2, Dir2, Label9, Label8, Text9, Command16 and Command15 at their places
// (Drive2 and Dir2 sit on the tab over the frame; here they are the frame's children at the same
// places). The frame places itself on the Encode tab's page; the state must outlive it.
//
// OutputFolder follows Dir2; Timer1 belongs to the main window, which connects the two timer
// signals and calls Timer1Tick from its tick.
class OutputFolderFrame : public CaptionedFrame {
  Q_OBJECT

 public:
  OutputFolderFrame(CorvelleState& state, QWidget* page);

  // Points the folder list at OutputFolder (its change runs even when the list already showed
  // that folder: OutputFolder and the caption are taken from the list), then the drive list at
  // the drive of the list's path.
  void ShowOutputFolder();

  // The frame's part of a Timer1 tick: the folder list follows the drive list, then
  // ShowFreeSpace. False when the folder list cannot follow (the drive became unreadable): the
  // tick ends there, silently, and the label keeps its text.
  bool Timer1Tick();

  // The free space of the selected drive, bold with the warning below 6 MB.
  void ShowFreeSpace();

 signals:
  // Typing a new folder's name stops Timer1 ("&New Folder" and "&OK" clicks); "&OK" and
  // "C&ancel" start it again.
  void timer1StopRequested();
  void timer1StartRequested();

 private:
  void Drive2_Change();
  void Dir2_Change();
  void Command15_Click();
  void Command16_Click();
  void BackToIdle();

  CorvelleState& state_;
  DriveList* drive2_ = nullptr;
  FolderList* dir2_ = nullptr;
  QLabel* label8_ = nullptr;
  QLineEdit* text9_ = nullptr;
  QPushButton* command15_ = nullptr;
  QPushButton* command16_ = nullptr;
};

}  // namespace corvelle
