// A picture box used as a bar on the source tab: the playing position or the volume.
#pragma once

#include <QFrame>

namespace corvelle {

// A sunken box in the button face; its left part, fraction × its inner width over the full
// height, is filled in purple. A fraction of 0 is the cleared bar.
class PreviewBar : public QFrame {
  Q_OBJECT

 public:
  explicit PreviewBar(QWidget* parent = nullptr);

  void SetFraction(float fraction);
  float fraction() const { return fraction_; }
  // The filled width in pixels.
  int FilledWidth() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  float fraction_ = 0;
};

}  // namespace corvelle
