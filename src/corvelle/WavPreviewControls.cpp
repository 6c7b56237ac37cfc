// Wiring the preview's buttons, bars and label to the model.
#include "corvelle/WavPreviewControls.h"

#include <QLabel>
#include <QPushButton>

#include "corvelle/FindControl.h"
#include "corvelle/PlacedControl.h"
#include "corvelle/PreviewBar.h"
#include "corvelle/SourcePage.h"
#include "widgets/QtText.h"

namespace corvelle {

// Ties the play button, volume buttons, bars and percentage label to one WavPreview, which works
// on this object's own media_ and volume_. Every event takes the same path: the handler lets the
// model act, then Show copies the model's state to the controls, so no handler sets a control
// itself. The named controls must already be on the page, because they are looked up once here and
// the pointers kept.
WavPreviewControls::WavPreviewControls(QWidget& page, const SourcePage& source, QObject* parent)
    : QObject(parent), source_(source), preview_(media_, volume_) {
  command8_ = FindControl<QPushButton>(&page, QStringLiteral("Command8"));
  progressBar1_ = FindControl<PreviewBar>(&page, QStringLiteral("ProgressBar1"));
  progressBar2_ = FindControl<PreviewBar>(&page, QStringLiteral("ProgressBar2"));
  label10_ = FindControl<QLabel>(&page, QStringLiteral("Label10"));
  connect(command8_, &QPushButton::clicked, this, &WavPreviewControls::Command8_Click);
  connect(FindControl<QPushButton>(&page, QStringLiteral("Command9")), &QPushButton::clicked,
          this, &WavPreviewControls::Command9_Click);
  connect(FindControl<QPushButton>(&page, QStringLiteral("Command14")), &QPushButton::clicked,
          this, &WavPreviewControls::Command14_Click);
}

WavPreviewControls::~WavPreviewControls() = default;

void WavPreviewControls::Command8_Click() {
  // Hands over a callback instead of a path, so the cursor's file is looked up only when the model
  // asks for it.
  preview_.Command8_Click([this] { return source_.CursorFileShortPath(); });
  Show();
}

void WavPreviewControls::Command9_Click() {
  preview_.StepVolume(VolumeStep::Down);
  Show();
}

void WavPreviewControls::Command14_Click() {
  preview_.StepVolume(VolumeStep::Up);
  Show();
}

// Nothing in this class runs a timer, so the caller must supply the ticks.
void WavPreviewControls::Timer2_Timer() {
  preview_.Timer2_Timer();
  Show();
}

void WavPreviewControls::StopPreview() {
  preview_.StopPreview();
  Show();
}

void WavPreviewControls::Show() {
  const QString caption = ToQString(preview_.Command8Caption());
  // Show also runs on each tick, so a caption that has not changed is left alone.
  if (command8_->text() != caption) command8_->setText(caption);
  progressBar1_->SetFraction(preview_.PositionBar());
  progressBar2_->SetFraction(preview_.VolumeFractionShown());
  const QString label = ToQString(preview_.Label10());
  if (label10_->text() != label) {
    label10_->setText(label);
    SizeToText(label10_);
  }
}

}  // namespace corvelle
