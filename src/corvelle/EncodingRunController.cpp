// Command5_Click: the window's side of an encoding run.
// Before any Qt header: the renamer model has a member named like Qt's "slots" keyword.
#include "settings/CorvelleSettings.h"

#include "corvelle/EncodingRunController.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>

#include "corvelle/FindControl.h"
#include "corvelle/Form1.h"
#include "corvelle/MainTabControl.h"
#include "corvelle/Mp3Lists.h"
#include "corvelle/RunProgressPanel.h"
#include "run/BatchScript.h"
#include "run/EncodingRun.h"
#include "run/ProcessScriptPath.h"
#include "run/RunProgress.h"
#include "run/RunReport.h"
#include "widgets/Dialogs.h"
#include "widgets/PauseMs.h"
#include "widgets/LocaleNumbers.h"
#include "widgets/QtText.h"

namespace corvelle {
namespace {

constexpr int kTimer1RunMs = 1000;
constexpr int kProgressMs = 250;

// Waits with the window's events running. False when the program is closing: its event loops
// no longer run, so the wait ended before its time.
bool PauseWithEvents(std::chrono::milliseconds time) {
  return PauseMs(static_cast<int>(time.count()));
}

}  // namespace

EncodingRunController::EncodingRunController(QWidget& form1, CorvelleState& state,
                                             EncodingListSource encodingList, QObject* parent)
    : QObject(parent),
      form1_(form1),
      state_(state),
      encodingList_(std::move(encodingList)),
      // One script per running program: two programs at once never run each other's commands.
      scriptPath_(ProcessScriptPath(
          BatchScriptPath(kNativePathStyle, QCoreApplication::applicationDirPath().toStdString()),
          QCoreApplication::applicationPid())) {
  // The new folder's name box goes with "&New Folder": Enter in it would move the output folder.
  const char* const buttonNames[] = {"Command5", "Command15", "Command4_0", "Command4_1", "Text9"};
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    buttons_[i] = FindControl<QWidget>(&form1, QString::fromLatin1(buttonNames[i]));
  cancelNewFolder_ = FindControl<QAbstractButton>(&form1, QStringLiteral("Command16"));
  tagBoxes_ = TagEditorBoxes(&form1);
  list2_ = FindControl<QListWidget>(&form1, QStringLiteral("List2"));
  list3_ = FindControl<QListWidget>(&form1, QStringLiteral("List3"));
  sstab1_ = FindControl<QTabWidget>(&form1, QStringLiteral("SSTab1"));
  // The timers are not widgets; they hang under the window by their names too.
  timer1_ = form1.findChild<QTimer*>(QStringLiteral("Timer1"));
  timer2_ = form1.findChild<QTimer*>(QStringLiteral("Timer2"));
  if (timer1_ == nullptr || timer2_ == nullptr) qFatal("No Timer1 or Timer2 under the window");
  frame2_ = FindControl<QWidget>(&form1, QStringLiteral("Frame2"));
  progressPanel_ = FindControl<RunProgressPanel>(&form1, QStringLiteral("Frame20"));
  connect(progressPanel_, &RunProgressPanel::stopClicked, this, [this] { StopRun(); });
  progressTimer_ = new QTimer(this);
  progressTimer_->setInterval(kProgressMs);
  connect(progressTimer_, &QTimer::timeout, this, &EncodingRunController::ShowProgress);
}

EncodingRunController::~EncodingRunController() = default;

void EncodingRunController::Command5_Click() {
  // The button is disabled during a run; a call from code must not start a second one either.
  if (running_) return;
  running_ = true;
  stop_.Reset();
  showReport_ = true;
  LockWindow();

  RunRequest request;
  request.EncodingList = encodingList_();
  listCount_ = request.EncodingList.size();
  request.OutputFolder = state_.OutputFolder;
  request.EncoderName = state_.optionPanel.EncoderName();
  request.EncoderPath = state_.EncoderPath;
  request.Options = state_.optionPanel.Options();
  request.RunMinimized = state_.RunMinimized.Text();
  request.ParallelJobs = state_.ParallelJobs;
  request.scriptPath = scriptPath_;
  BeginProgress();

  Mp3Lists lists(list2_, list3_);
  Mp3ListsFeed feed(lists);
  RunServices services;
  services.stop = &stop_;
  services.collect.processEvents = [] { QCoreApplication::processEvents(); };
  services.collect.pause = PauseWithEvents;
  services.collect.onDelivered = [&feed](const std::string& path) { feed.Add(ToQString(path)); };
  services.onEncodersStarting = [this, &request](const std::vector<EncodeJob>& jobs,
                                                 std::size_t lanes) {
    StartProgress(jobs, lanes, request.EncoderName, request.Options);
  };
  services.onCollecting = [this] { ShowCollecting(); };

  const RunOutcome outcome = RunEncoding(request, services);
  feed.Flush();
  EndProgress();
  state_.EncoderPath = outcome.EncoderPath;
  for (const KeptSource& kept : outcome.sourcesNotRestored)
    emit sourceKeptAs(ToQString(kept.original), ToQString(kept.keptAs));
  switch (outcome.end) {
    case RunEnd::Success:
    case RunEnd::Failure:
      Report(outcome);
      RestoreAfterRun();
      break;
    case RunEnd::StartError:
      Report(outcome);
      RestoreAfterStartError();
      break;
    case RunEnd::Aborted:
      // The program is closing: nobody is left to read a report.
      RestoreAfterRun();
      break;
  }
  running_ = false;
  emit runFinished();
}

void EncodingRunController::StopRun(bool showReport) {
  if (!running_) return;
  if (!showReport) showReport_ = false;
  stop_.Request();
}

void EncodingRunController::LockWindow() {
  // A new folder's name being typed is given up, as "C&ancel" does (Timer1 runs again).
  if (!cancelNewFolder_->isHidden()) cancelNewFolder_->click();
  tagBoxes_.SetReadOnly(true);
  const bool keepLockedItems = state_.LockId3Items.Text() != "False";
  // The title always goes; the others stay when the lock carries them to the next file.
  tagBoxes_[TagEditorBoxes::kTitle]->clear();
  if (!keepLockedItems)
    for (QLineEdit* box : tagBoxes_) box->clear();
  timer1_->setInterval(kTimer1RunMs);
  timer2_->stop();
  EnableButtons(false);
  sstab1_->setTabEnabled(kSourceTab, false);
}

void EncodingRunController::ShowCollecting() {
  // The encoders have ended: what they left is the last word on their progress.
  ShowProgress();
  progressTimer_->stop();
  // The MP3 tab first: disabling the tab in front would move the front to another tab.
  sstab1_->setCurrentIndex(kMp3Tab);
  sstab1_->setTabEnabled(kSourceTab, false);
  sstab1_->setTabEnabled(kEncodeTab, false);
}

void EncodingRunController::Report(const RunOutcome& outcome) {
  if (!showReport_) return;
  RunMessage message;
  const CollectOutcome& collected = outcome.collected;
  // Sources a stop left unplanned count as not encoded.
  const int count = static_cast<int>(std::max(outcome.jobs.size(), listCount_));
  if (outcome.end == RunEnd::StartError) {
    message = StartErrorReport(outcome.missingSource);
  } else if (outcome.end == RunEnd::Success) {
    message = SuccessReport(collected.made, collected.totalBytes, state_.OutputFolder,
                            LocaleSeparators());
  } else {
    message = FailureReport(count, collected.made, collected.totalBytes, state_.OutputFolder,
                            LocaleSeparators());
  }
  for (const KeptSource& kept : outcome.sourcesNotRestored)
    message.text += "\n" + KeptSourceLine(kept.original, kept.keptAs);
  Dialogs::current().MessageBox(ToQString(message.text), message.style, ToQString(message.title));
}

void EncodingRunController::RestoreAfterRun() {
  for (int tab : {kSourceTab, kEncodeTab, kMp3Tab, kRenameTab}) sstab1_->setTabEnabled(tab, true);
  timer1_->setInterval(Form1::kTimer1Ms);
  timer2_->start();
  EnableButtons(true);
}

void EncodingRunController::RestoreAfterStartError() {
  timer1_->setInterval(Form1::kTimer1Ms);
  timer2_->start();
  for (int tab : {kSourceTab, kMp3Tab, kRenameTab}) sstab1_->setTabEnabled(tab, true);
  EnableButtons(true);
}

void EncodingRunController::EnableButtons(bool enabled) {
  for (QWidget* button : buttons_) button->setEnabled(enabled);
}

void EncodingRunController::BeginProgress() {
  caption_ = form1_.windowTitle();
  frame2_->setEnabled(false);
  progressPanel_->Begin(listCount_);
}

void EncodingRunController::StartProgress(const std::vector<EncodeJob>& jobs, std::size_t lanes,
                                          const std::string& encoderName,
                                          const EncoderOptionSet& options) {
  // The clock starts with the first encoder; the ACM menu's later calls keep it.
  if (!progress_)
    progress_ = std::make_unique<RunProgress>(listCount_, std::chrono::steady_clock::now());
  progress_->Start(jobs, ProgressLanes(encoderName, lanes),
                   [encoderName, options](const EncodeJob& job) {
                     return ExpectedOutputBytes(job, encoderName, options);
                   });
  // Started again, the timer would wait its whole interval anew before each of the ACM menu's
  // calls, and calls shorter than that would never be shown.
  if (!progressTimer_->isActive()) progressTimer_->start();
}

void EncodingRunController::ShowProgress() {
  if (!progress_) return;
  const ProgressEstimate estimate =
      progress_->Update(RunFileSystem::Real(), std::chrono::steady_clock::now());
  progressPanel_->Show(estimate);
  form1_.setWindowTitle(ToQString(ProgressCaption(estimate, caption_.toStdString())));
}

void EncodingRunController::EndProgress() {
  progressTimer_->stop();
  progress_.reset();
  progressPanel_->End();
  frame2_->setEnabled(true);
  form1_.setWindowTitle(caption_);
}

}  // namespace corvelle
