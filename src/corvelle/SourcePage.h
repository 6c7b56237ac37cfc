// The "&wAV Source" tab: the source browser, the format inspection and the encoding list.
#pragma once

#include <QCheckBox>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "wav/CheckWaveFormat.h"

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace corvelle {

class DriveList;
class FileList;
class FolderList;
struct CorvelleState;

// Builds every control of the tab at the places of the tab's layout, each named as the window
// names it ("Drive1", "Command4_1" ...). Places on the page are tab control places less the 360
// twips of the tab row; the controls that sit in the background picture box Picture4 (which
// fills the page) go into it when one is given, else onto the page, at the same places.
//
// The page owns the controls; the state must outlive this object. Check6 mirrors the
// OnlyAdd16Bit switch both ways, also when the settings restore changes the switch.
class SourcePage : public QObject {
  Q_OBJECT

 public:
  SourcePage(CorvelleState& state, QWidget* page, QWidget* picture4 = nullptr);
  ~SourcePage() override;

  // Points the folder list at SourceFolder (its change runs even when the list already
  // showed that folder), then the drive list at the drive of the list's path.
  void ShowSourceFolder();

  // The entries of List1 in order: the full paths of the accepted WAV files.
  std::vector<std::string> EncodingList() const;
  // The entry `from` names the file `to` from now on (a source the run left under another
  // name); nothing when no entry is `from`.
  void RenameEntry(const QString& from, const QString& to);

  // The WAV preview tells the tab that it can play: from then on "&Play wAV" follows the
  // browser (enabled by a click on a file, disabled by a folder change, an add, an emptied
  // list). Until then it stays disabled.
  void SetPreviewAvailable(bool available);

  // The short path of the file under the cursor of the file list, by the folder path rule;
  // nullopt when there is none or its short form cannot be had (it was deleted meanwhile).
  std::optional<std::string> CursorFileShortPath() const;

 signals:
  // Where the tabs follow the list, with the number of entries left: after an add that leaves
  // entries (the Encode tab becomes selectable), and after a remove that empties the list and
  // every clear (0: tabs 1 to 3 become unselectable).
  void encodingListChanged(int count);
  // A click on a file: any WAV preview stops and closes its device first.
  void previewStopRequested();
  // "&Change Encoder" on this tab (Command4(1)).
  void changeEncoderRequested();

 private:
  void Build(QWidget* page, QWidget* picture4);
  void Drive1_Change();
  void Dir1_Change();
  void File1_Click();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Check6_Click(bool checked);

  // Shows what an inspection asks for: its message box, or the format line and the add button.
  void Show(const WaveInspection& inspection);
  void SetPlayWavEnabled(bool enabled);
  void ListEmptied();
  QString FullPath(const QString& fileName) const;

  CorvelleState& state_;
  WaveFormatCheck inspection_;
  std::function<void(bool)> previousSwitchClick_;
  bool previewAvailable_ = false;
  bool playWavWanted_ = false;

  DriveList* drive1_ = nullptr;
  FolderList* dir1_ = nullptr;
  FileList* file1_ = nullptr;
  QPointer<QCheckBox> check6_;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QPushButton* command3_ = nullptr;
  QPushButton* command8_ = nullptr;
  QListWidget* list1_ = nullptr;
  QLabel* label12_ = nullptr;
};

}  // namespace corvelle
