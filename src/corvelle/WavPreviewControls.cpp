// Wiring the preview's buttons, bars and label to the model.
#include "corvelle/WavPreviewControls.h"

#include <QLabel>
#include <QPushButton>

#include "corvelle/PlacedControl.h"
#include "corvelle/PreviewBar.h"
#include "corvelle/SourcePage.h"
#include "widgets/QtText.h"

namespace corvelle {
namespace {

template <typename Widget>
Widget* Control(QWidget& page, const char* name) {
  auto* widget = page.findChild<Widget*>(QString::fromLatin1(name));
  if (widget == nullptr) qFatal("No %s on the source tab", name);
  return widget;
}

}  // namespace

WavPreviewControls::WavPreviewControls(QWidget& page, const SourcePage& source, QObject* parent)
    : QObject(parent), source_(source), preview_(media_, volume_) {
  command8_ = Control<QPushButton>(page, "Command8");
  progressBar1_ = Control<PreviewBar>(page, "ProgressBar1");
  progressBar2_ = Control<PreviewBar>(page, "ProgressBar2");
  label10_ = Control<QLabel>(page, "Label10");
  connect(command8_, &QPushButton::clicked, this, &WavPreviewControls::Command8_Click);
  connect(Control<QPushButton>(page, "Command9"), &QPushButton::clicked, this,
          &WavPreviewControls::Command9_Click);
  connect(Control<QPushButton>(page, "Command14"), &QPushButton::clicked, this,
          &WavPreviewControls::Command14_Click);
}

WavPreviewControls::~WavPreviewControls() = default;

void WavPreviewControls::Command8_Click() {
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
