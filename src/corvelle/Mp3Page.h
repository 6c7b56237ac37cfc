// The "&MP3 File(s)" tab: the made MP3 files, the ID3 tag editor, playing and clearing the list.
#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <memory>

#include "corvelle/TagEditorBoxes.h"
#include "platform/ShellOpen.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace corvelle {

class Mp3Lists;
struct CorvelleState;
struct Id3v1Tag;

// Finds the tab's controls under root (the main window, or any widget that holds them) by
// their names and answers their events. The tab control is the one that holds List2 when
// "&Clear List" is pressed. The lock
// switch is the state's LockId3Items; the genre list's entries carry their genre codes as data.
// The state must outlive this object.
class Mp3Page : public QObject {
  Q_OBJECT

 public:
  Mp3Page(CorvelleState& state, QWidget* root, ShellOpenPrograms programs = {});
  ~Mp3Page() override;

  // The lists of this tab and of the Rename tab.
  Mp3Lists& lists() { return *lists_; }

  // A file operation failed: "&Add TAG" and "&Remove TAG" disabled, title, artist, album and
  // year emptied, the genre reset, "Access denied!" in the comment box.
  void ShowAccessDenied();

 private:
  void List2_Click();
  void Command7_Click();
  void Command6_Click();
  void Command10_Click();
  void Command11_Click();

  bool Locked() const;
  QString SelectedPath() const;
  void ShowFileNameAsTitle(const QString& path);
  // Title, artist, album, year and comment of a tag in their boxes.
  void ShowTagText(const Id3v1Tag& tag);
  void ResetGenre();

  CorvelleState& state_;
  ShellOpenPrograms programs_;
  std::unique_ptr<Mp3Lists> lists_;
  QListWidget* list2_ = nullptr;
  TagEditorBoxes boxes_;
  QComboBox* combo2_ = nullptr;
  QPushButton* command6_ = nullptr;
  QPushButton* command7_ = nullptr;
  QPushButton* command10_ = nullptr;
  QPushButton* command11_ = nullptr;
};

}  // namespace corvelle
