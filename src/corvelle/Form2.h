// The encoder chooser Form2: pick one of the four encoders and point at its executable.
#pragma once

#include <QWidget>

#include <string>

#include "encoders/EncoderName.h"
#include "encoders/OptionPanelModel.h"

class QCloseEvent;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace corvelle {

class DriveList;
class FileList;
class FolderList;

// A window of its own with a title bar but no close, minimise or maximise box; it is left
// through "&OK" only, or unloaded by the program: Unload(), or close() once another window of
// the program (the main window) has closed. A close asked for otherwise (a window manager's
// close key) is refused. Closing deletes it, as an unloaded form is gone: the next opening
// builds and loads a new one.
//
// An encoder button takes effect at once: EncoderName, the option panel (through the model,
// which the panel mirrors; the main window's Text1 follows the panel's modelChanged) and the
// file list's pattern. "&OK" stores the executable's path in encoderPath and emits confirmed.
class Form2 : public QWidget {
  Q_OBJECT

 public:
  // Builds the window and runs its load: centred on the screen, showing the folder of the
  // executable at encoderPath when that file exists, else the folder of our own encoders. Both references must outlive the window.
  // Pass no parent for a chooser shown while the main window is minimised.
  Form2(OptionPanelModel& model, std::string& encoderPath, QWidget* parent = nullptr);

 // Closes the chooser without a choice, as the program's end unloads every window.
  void Unload();

 signals:
  // "&OK" was pressed: encoderPath is set and the chooser is closing; the main window goes
  // back to its normal state.
  void confirmed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QRadioButton* AddEncoderButton(const char* name, const QString& caption, int left, int top,
                                 int width);
  void Form_Load();
  // Points the three lists at a folder; an unreadable one leaves them where they are.
  void ShowFolder(const QString& folder);
  void EncoderButton_Click(EncoderKind kind);
  void Drive1_Change();
  void Dir1_Change();
  void File1_Click();
  void Command1_Click();

  OptionPanelModel& model_;
  std::string& encoderPath_;
  DriveList* drive1_ = nullptr;
  FolderList* dir1_ = nullptr;
  FileList* file1_ = nullptr;
  QLabel* label1_ = nullptr;
  QGroupBox* frame1_ = nullptr;
  QPushButton* command1_ = nullptr;
  bool unloading_ = false;
};

// True when the stored encoder path names an existing file: the chooser opens on its folder,
// and the main window starts without the chooser.
bool EncoderFileExists(const std::string& encoderPath);

}  // namespace corvelle
