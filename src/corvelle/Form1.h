// Corvelle's main window Form1: the five tabs, the load and unload, the switches and timers.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <filesystem>
#include <memory>

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTimer;

namespace corvelle {

struct CorvelleState;
class EncodingRunController;
class Form2;
class MainTabControl;
class Mp3Page;
class OptionPanelFrame;
class OutputFolderFrame;
class PictureBox;
class RenamePage;
class SourcePage;
class WavPreviewControls;

// The window holds the program's state (CorvelleState) and every control of its work. Each
// control carries its name as objectName ("SSTab1", "Command4_0", "Combo8_3" ...). The pages
// of SSTab1 are the background picture boxes Picture4 to Picture7 and, for the About tab, a
// page that holds Picture1; a page's origin is 360 twips below the tab control's.
//
// Construction builds the controls in their design state; Form_Load runs the load and shows the
// window. Closing the window runs the unload once: the settings are saved, the timers stop and
// every other window of the program is closed.
class Form1 : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTimer1Ms = 100;
  static constexpr int kTimer2Ms = 50;

  explicit Form1(QWidget* parent = nullptr);
  ~Form1() override;

  // The load sequence, once: restores corvelle.ini (SettingsFilePath()) into the controls,
  // decides the first-run start and shows the window, minimised with the chooser on screen
  // when the stored encoder executable does not exist.
  void Form_Load();

  CorvelleState& State() { return *state_; }
  bool FirstRun() const { return firstRun_; }

  // The encoder chooser while it is open, else nullptr.
  Form2* Chooser() const;
  // Minimises the window and shows the chooser without waiting for it (both "&Change Encoder"
  // buttons, and the first-run start). An open chooser is brought to the front instead.
  void ShowChooser();

  // All colours of colour mode: gradients on the five picture boxes and the strong colours of
  // a few labels and boxes when on; the system's button colours when off.
  void ApplyColorMode(bool on);

  SourcePage* sourcePage() const { return sourcePage_; }
  WavPreviewControls* preview() const { return preview_; }
  OptionPanelFrame* optionPanel() const { return frame2_; }
  OutputFolderFrame* outputFolder() const { return frame1_; }
  Mp3Page* mp3Page() const { return mp3Page_; }
  RenamePage* renamePage() const { return renamePage_; }
  EncodingRunController* encodingRun() const { return encodingRun_; }

 signals:
  // Timer2's tick, every 50 ms while the window runs: the WAV preview follows its position
  // and the volume on it.
  void Timer2Ticked();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void BuildSourcePage();
  void BuildEncodePage();
  void BuildMp3Page();
  void BuildRenamePage();
  void BuildAboutPage();
  void BindSwitches();

  void Form_Unload();
  void ShowPatternAndGenre();

  void EncodingListChanged(int count);
  void Command4_Click(int index);
  void Check5_Click(bool checked);
  void Check7_Click(bool checked);
  void Check8_Click(bool checked);
  void Check9_Click(bool checked);
  void Spin1_Change(int value);
  void Combo8_Click(int index, int position);
  void Check4_Click(int index, bool checked);
  void Combo9_Click(int position);
  void Combo10_Click(int position);
  void Combo2_Click(int position);
  void Timer1_Timer();
  void Timer2_Timer();

  // Held apart: its header cannot follow Qt's (a member is named like the "slots" keyword).
  std::unique_ptr<CorvelleState> state_;
  std::filesystem::path settingsPath_;
  bool loaded_ = false;
  bool unloaded_ = false;
  bool closeAfterRun_ = false;  // the window was closed during a run
  bool firstRun_ = false;

  MainTabControl* sstab1_ = nullptr;
  std::array<PictureBox*, 4> pagePictures_{};  // Picture4 .. Picture7
  PictureBox* picture1_ = nullptr;
  SourcePage* sourcePage_ = nullptr;
  WavPreviewControls* preview_ = nullptr;
  OutputFolderFrame* frame1_ = nullptr;
  OptionPanelFrame* frame2_ = nullptr;
  Mp3Page* mp3Page_ = nullptr;
  RenamePage* renamePage_ = nullptr;
  EncodingRunController* encodingRun_ = nullptr;
  QLabel* label7_0_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QCheckBox* check5_ = nullptr;
  QCheckBox* check7_ = nullptr;
  QPushButton* command5_ = nullptr;
  QCheckBox* check8_ = nullptr;
  QCheckBox* check9_ = nullptr;
  QLabel* label15_ = nullptr;  // "Encoders at once:"
  QSpinBox* spin1_ = nullptr;  // Parallel_Jobs
  QComboBox* combo2_ = nullptr;
  std::array<QComboBox*, 6> combo8_{};
  std::array<QCheckBox*, 6> check4_{};
  QComboBox* combo9_ = nullptr;
  QComboBox* combo10_ = nullptr;
  QTimer* timer1_ = nullptr;
  QTimer* timer2_ = nullptr;
  QPointer<Form2> chooser_;
};

// Closes every window of the program that is still open, the main window included, in the
// order the application lists them; the program ends when none is left. The name is not
// consulted.
void UnloadAllForms(const QString& sFormName);

}  // namespace corvelle
