// A captioned frame drawn as the windows were laid out for: the caption sits on the top border.
#pragma once

#include <QGroupBox>

namespace corvelle {

// A frame whose border runs through the middle of its caption, so that controls placed
// 240 twips below the frame's top clear the border (the style's own frame starts below the
// caption and would cut through them). Every captioned frame of the program is one, so they all
// look alike.
class CaptionedFrame : public QGroupBox {
 public:
  explicit CaptionedFrame(const QString& caption, QWidget* parent = nullptr)
      : QGroupBox(caption, parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace corvelle
