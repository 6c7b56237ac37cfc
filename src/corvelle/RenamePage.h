// The "R&ename" tab: renaming the made MP3 files from their tags, one or all, and the preview.
#pragma once

#include <QObject>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace corvelle {

class Mp3Lists;
class Mp3Page;
class RenameWalk;
struct CorvelleState;

// Finds the tab's controls under root by their names and answers List3 and the two rename
// buttons. The construction set is the state's RenamePattern, which the window keeps bound to
// Combo8, Check4, Combo9 and Combo10. Renames go through RenameNoReplace, so no file is ever
// replaced. The state and the MP3 tab must outlive this object.
class RenamePage : public QObject {
  Q_OBJECT

 public:
  RenamePage(CorvelleState& state, Mp3Page& mp3Page, QWidget* root);

  // The rename part of Timer1's tick: each field list enabled with its box, slot 0 ticked and
  // set to "Title" when no box is, and the preview name shown in Text8.
  void ShowPreviewName();

  // Renames the file at a position of the lists. Renamed: the entry moves to the end of both
  // lists with its new name. Left in place: the Rename-all cursor steps over it. Failed: the
  // editor shows "Access denied!" and the four tag and rename buttons are disabled.
  void RenameByTag(int listIndex);

 private:
  void List3_Click();
  void Command12_Click();
  void Command13_Click();
  void DisableRenameButtons();

  CorvelleState& state_;
  Mp3Page& mp3Page_;
  Mp3Lists& lists_;
  int cursor_ = 0;  // the Rename-all walk's position in the lists
  RenameWalk* walk_ = nullptr;  // the memory of the Rename-all walk under way
  QListWidget* list3_ = nullptr;
  std::array<QComboBox*, 6> combo8_{};
  std::array<QCheckBox*, 6> check4_{};
  QPushButton* command12_ = nullptr;
  QPushButton* command13_ = nullptr;
  QLineEdit* text8_ = nullptr;
};

}  // namespace corvelle
