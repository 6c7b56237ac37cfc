// The progress frame of a run: built in twips like the option panel it covers.
#include "corvelle/RunProgressPanel.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "run/RunProgress.h"
#include "widgets/Fonts.h"
#include "widgets/Placing.h"
#include "widgets/QtText.h"

namespace corvelle {
namespace {

constexpr int kBarSteps = 1000;

}  // namespace

RunProgressPanel::RunProgressPanel(QWidget* parent)
    : CaptionedFrame(QStringLiteral("Progress:"), parent) {
  setObjectName(QStringLiteral("Frame20"));
  setFont(ApplicationFont(kApplicationPointSize, true));
  // Opaque, since the panel lies over the option panel, which would otherwise show through.
  setAutoFillBackground(true);
  bar_ = Inside(new QProgressBar(this), QStringLiteral("ProgressBar20"), 120, 360, 5415, 285);
  bar_->setRange(0, kBarSteps);
  bar_->setTextVisible(false);
  line_ = Inside(new QLabel(this), QStringLiteral("Label20"), 120, 780, 5415, 255);
  line_->setFont(ApplicationFont());
  stop_ = Inside(new QPushButton(QStringLiteral("Stop"), this), QStringLiteral("Command20"),
                 4320, 1200, 1215, 255);
  stop_->setFont(ApplicationFont());
  connect(stop_, &QPushButton::clicked, this, [this] {
    // Disabled before the signal goes out, so a run is asked to stop once; Begin enables the
    // button again.
    stop_->setEnabled(false);
    emit stopClicked();
  });
  hide();
}

void RunProgressPanel::Begin(std::size_t total) {
  ProgressEstimate nothingYet;
  nothingYet.total = total;
  // Filled before show(), so the last run's bar and line do not appear at the start of the next.
  Show(nothingYet);
  stop_->setEnabled(true);
  show();
  raise();
}

void RunProgressPanel::Show(const ProgressEstimate& estimate) {
  // The cast cuts off the remainder: a fraction of 0.9996 gives step 999, and the bar is full only
  // at 1.0.
  bar_->setValue(static_cast<int>(estimate.fraction * kBarSteps));
  line_->setText(ToQString(ProgressLine(estimate)));
}

void RunProgressPanel::End() { hide(); }

}  // namespace corvelle
