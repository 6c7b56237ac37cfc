// The purple part of a preview bar.
#include "corvelle/PreviewBar.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "corvelle/MainColors.h"

namespace corvelle {

PreviewBar::PreviewBar(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // The button face, whatever the page behind it shows.
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
}

void PreviewBar::SetFraction(float fraction) {
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  // Compared after clamping, so 1.2 following 1.0 counts as no change and costs no repaint.
  if (fraction == fraction_) return;
  fraction_ = fraction;
  update();
}

int PreviewBar::FilledWidth() const {
  // Worked out anew from the current size, so a resized bar keeps its fraction; 0.25 of 210 pixels
  // is 52.5 and rounds to 53.
  return static_cast<int>(std::lround(fraction_ * static_cast<float>(contentsRect().width())));
}

void PreviewBar::paintEvent(QPaintEvent* event) {
  // The frame comes first; the fill then stays within the contents rectangle and leaves the sunken
  // edge visible.
  QFrame::paintEvent(event);
  if (FilledWidth() <= 0) return;
  QPainter painter(this);
  const QRect inside = contentsRect();
  painter.fillRect(QRect(inside.left(), inside.top(), FilledWidth(), inside.height()), kPurple);
}

}  // namespace corvelle
