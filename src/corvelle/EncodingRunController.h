// The "&Start encoding" button of the main window: locking the window, the run, the report.
#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "corvelle/TagEditorBoxes.h"
#include "encoders/EncoderOptionSet.h"
#include "run/RunStop.h"

class QAbstractButton;
class QListWidget;
class QTabWidget;
class QTimer;
class QWidget;

namespace corvelle {

struct CorvelleState;
struct EncodeJob;
struct RunOutcome;
class RunProgress;
class RunProgressPanel;

// Drives one encoding run from a click of Command5 to the restored window. It works on the
// main window's controls, found by their names under form1 (Command5, Command15,
// Command4_0, Command4_1, Text2 .. Text6, List2, List3, SSTab1, Timer1, Timer2, Frame2 and the
// progress frame Frame20), and on the window's state; the encoding list is asked for at each
// click. The window stays responsive while the encoders run and while their files are
// collected; meanwhile the progress frame covers the option panel, its line and the window's
// caption tell how far the run has come, and its "Stop" button stops the run (StopRun).
class EncodingRunController : public QObject {
  Q_OBJECT

 public:
  using EncodingListSource = std::function<std::vector<std::string>()>;

  EncodingRunController(QWidget& form1, CorvelleState& state, EncodingListSource encodingList,
                        QObject* parent = nullptr);
  ~EncodingRunController() override;

  void Command5_Click();
  bool Running() const { return running_; }

  // Stops the run under way; nothing when none is. The script's whole process group ends and
  // is waited for, no further encoder is started, and the run then collects as usual: finished
  // files get their final names and are listed, unfinished ones leave nothing, BladeEnc's
  // sources get their names back. The call returns at once; the run ends inside the
  // Command5_Click that started it, which then reports (unless showReport is false: the
  // program is closing) and emits runFinished.
  void StopRun(bool showReport = true);

  // Where the run writes its script; by default the program's BatchScriptPath with the
  // process id in its name. The run removes it once it has run.
  void SetScriptPath(const std::string& path) { scriptPath_ = path; }

 signals:
  // After the report and the restore of the window.
  void runFinished();
  // A BladeEnc source that could not get its name back lies under its "~" name now; the
  // encoding list is to name that file. Before the report.
  void sourceKeptAs(const QString& original, const QString& keptAs);

 private:
  void LockWindow();
  void ShowCollecting();
  void Report(const RunOutcome& outcome);
  void RestoreAfterRun();
  void RestoreAfterStartError();
  void EnableButtons(bool enabled);
  void BeginProgress();
  void StartProgress(const std::vector<EncodeJob>& jobs, std::size_t lanes,
                     const std::string& encoderName, const EncoderOptionSet& options);
  void ShowProgress();
  void EndProgress();

  QWidget& form1_;
  CorvelleState& state_;
  EncodingListSource encodingList_;
  std::string scriptPath_;
  bool running_ = false;
  RunStop stop_;
  bool showReport_ = true;
  std::size_t listCount_ = 0;  // the sources of the run under way

  std::array<QWidget*, 5> buttons_{};  // Command5, Command15, Command4_0, Command4_1, Text9
  QAbstractButton* cancelNewFolder_ = nullptr;  // Command16
  TagEditorBoxes tagBoxes_;
  QListWidget* list2_ = nullptr;
  QListWidget* list3_ = nullptr;
  QTabWidget* sstab1_ = nullptr;
  QTimer* timer1_ = nullptr;
  QTimer* timer2_ = nullptr;
  QWidget* frame2_ = nullptr;
  RunProgressPanel* progressPanel_ = nullptr;
  QTimer* progressTimer_ = nullptr;  // a few times a second while the encoders run
  std::unique_ptr<RunProgress> progress_;
  QString caption_;  // the window's caption before the run
};

}  // namespace corvelle
