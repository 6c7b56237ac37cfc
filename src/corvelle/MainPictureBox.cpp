// A picture box: a back colour or a kept gradient, with an optional picture at its top left.
#include "corvelle/MainPictureBox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include "widgets/Twips.h"

namespace corvelle {
namespace {

QColor ColourOf(Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

}  // namespace

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent), backColor_(palette().color(QPalette::Button)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::PaintGradient(Rgb start, Rgb end) {
  gradient_ = Gradient{start, end};
  update();
}

void PictureBox::SetBackColor(const QColor& colour) {
  backColor_ = colour;
  gradient_.reset();
  update();
}

void PictureBox::SetInvertedDrawing(bool inverted) {
  inverted_ = inverted;
  update();
}

void PictureBox::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), backColor_);
  if (!picture_.isNull()) painter.drawPixmap(0, 0, picture_);
  if (!gradient_) return;
  // The bands are laid out in twips, the box's drawing units, and drawn in pixels.
  constexpr double kPx = 1.0 / Twips::kTwipsPerPixel;
  const double heightTwips = static_cast<double>(Twips::fromPx(height()));
  for (const GradientBand& band : GradientBands(heightTwips, gradient_->start, gradient_->end)) {
    const Rgb colour = inverted_ ? Complement(band.colour) : band.colour;
    painter.fillRect(QRectF(0, band.top * kPx, width(), band.height * kPx), ColourOf(colour));
  }
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) event->accept();
  else QWidget::mousePressEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    event->accept();
    emit Click();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace corvelle
