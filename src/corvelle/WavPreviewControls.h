// The WAV preview's controls on the source tab: "&Play wAV", the position bar and its
// percentage, "-", the volume bar and "+", bound to the preview model.
#pragma once

#include <QObject>

#include <memory>

#include "platform/MediaControl.h"
#include "platform/WaveOutVolume.h"
#include "preview/WavPreview.h"

class QLabel;
class QPushButton;
class QWidget;

namespace corvelle {

class PreviewBar;
class SourcePage;

// Finds its controls on the page by their names (Command8, ProgressBar1, Label10, Command9,
// ProgressBar2, Command14). The sound goes to ALSA's default PCM, the volume to the default
// mixer. After every event the controls show what the model holds.
class WavPreviewControls : public QObject {
  Q_OBJECT

 public:
  WavPreviewControls(QWidget& page, const SourcePage& source, QObject* parent = nullptr);
  ~WavPreviewControls() override;

  // Timer2's tick.
  void Timer2_Timer();
  // "stop sound" and "close sound": another file clicked, or the window's unload.
  void StopPreview();

  const WavPreview& model() const { return preview_; }
  // The device the preview plays on, for a look at what it holds.
  MediaCommandSender& media() { return media_; }

 private:
  void Command8_Click();
  void Command9_Click();
  void Command14_Click();
  void Show();

  const SourcePage& source_;
  MediaControl media_;
  WaveOutVolume volume_;
  WavPreview preview_;
  QPushButton* command8_ = nullptr;
  PreviewBar* progressBar1_ = nullptr;
  PreviewBar* progressBar2_ = nullptr;
  QLabel* label10_ = nullptr;
};

}  // namespace corvelle
