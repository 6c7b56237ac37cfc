// Frondel's main window Form1: folder browser, ID3v1 tag editor and renamer for any MP3 folder.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <filesystem>
#include <memory>

#include "platform/ShellOpen.h"

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;

namespace corvelle {

class DriveList;
class FileList;
class FolderList;
struct FrondelState;
struct Id3v1Tag;
struct RenameControls;

namespace frondel {

class Form2;

// Every control carries its name as objectName ("Drive1", "File1", "Combo2_3", "Check1_0" ...);
// the controls sit in the window's central area, below the menu bar, at their twips places.
//
// Construction builds the controls in their design state; Form_Load reads corvelle.ini
// (SettingsFilePath()), opens the starting folder and shows the window. Closing the window runs
// the unload once: the renamer keys are saved and the About window closes with it.
class Form1 : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr int kTimer1Ms = 100;

  // The desktop tools "&Play MP3" opens a file with; tests hand in their own.
  explicit Form1(ShellOpenPrograms programs = {}, QWidget* parent = nullptr);
  ~Form1() override;

  void Form_Load();

  FrondelState& State() { return *state_; }
  // The About window while it is open, else nullptr.
  Form2* About() const;

  // The handlers, public so that the benchmark and the tests run them as a click would.
  void Timer1_Timer();
  void Command3_Click();
  void Command4_Click();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildBrowser(QWidget* area);
  void BuildConstructionSet(QWidget* area);
  void BuildEditor(QWidget* area);
  void BuildMenu();
  void ShowPattern();
  RenameControls RenameControlsOf() const;

  void Form_Unload();
  void Drive1_Change();
  void Dir1_Change();
  void File1_Click();
  void Command1_Click();
  void Command2_Click();
  void Command5_Click();
  void mnuAbout_Click();

  QString FullPath(const QString& fileName) const;
  // The file name as title, the other four boxes emptied, the genre reset.
  void ShowUntagged(const QString& fileName);
  void ShowTagText(const Id3v1Tag& tag);
  // A failed read: "&Add TAG", "Remo&ve TAG" and both rename buttons disabled, title, artist,
  // album and year emptied, the genre reset, "Access denied!" in the comment box.
  void ShowAccessDenied();
  void ResetGenre();
  void SetBoxesLocked(bool locked);
  void SetButtonsEnabled(bool enabled);
  // Renames the files of the list, in list order, and reads the list again at the end.
  void RenameFiles(const QStringList& names);

  std::unique_ptr<FrondelState> state_;
  ShellOpenPrograms programs_;
  std::filesystem::path settingsPath_;
  bool loaded_ = false;
  bool unloaded_ = false;

  DriveList* drive1_ = nullptr;
  FolderList* dir1_ = nullptr;
  FileList* file1_ = nullptr;
  std::array<QLineEdit*, 5> boxes_{};  // Text1 title .. Text5 comment
  QComboBox* combo1_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QPushButton* command3_ = nullptr;
  QPushButton* command4_ = nullptr;
  QPushButton* command5_ = nullptr;
  std::array<QComboBox*, 6> combo2_{};
  std::array<QCheckBox*, 6> check1_{};
  QComboBox* combo3_ = nullptr;
  QComboBox* combo4_ = nullptr;
  QLineEdit* text8_ = nullptr;
  QTimer* timer1_ = nullptr;
  QPointer<Form2> about_;
};

}  // namespace frondel
}  // namespace corvelle
