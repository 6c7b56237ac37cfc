// The run's progress on the Encode tab: a bar, a line with the time left, and "Stop".
#pragma once

#include <cstddef>

#include "widgets/CaptionedFrame.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace corvelle {

struct ProgressEstimate;

// Frame20 "Progress:", over the option panel Frame2 and just as large. Hidden while no run is
// under way; during one it covers the option panel, which is disabled then. It holds the bar
// ProgressBar20, the line Label20 ("3 of 8 files · 41 % · about 0:52 left") and the button
// Command20 "Stop", which asks once (it is disabled after the click until the next run).
class RunProgressPanel : public CaptionedFrame {
  Q_OBJECT

 public:
  explicit RunProgressPanel(QWidget* parent);

  // A run of `total` sources begins: nothing done yet.
  void Begin(std::size_t total);
  void Show(const ProgressEstimate& estimate);
  // The run has ended: the panel goes.
  void End();

 signals:
  void stopClicked();

 private:
  QProgressBar* bar_ = nullptr;
  QLabel* line_ = nullptr;
  QPushButton* stop_ = nullptr;
};

}  // namespace corvelle
