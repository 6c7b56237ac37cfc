// A picture box: a back colour or a kept gradient, with an optional picture at its top left.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <optional>

#include "corvelle/MainGradient.h"

namespace corvelle {

// The page backgrounds of the main window and the pictures of its About tab. A gradient, once
// painted, is kept across repaints until a new back colour wipes it; the picture lies under
// the gradient and shows again when the gradient is wiped.
class PictureBox : public QWidget {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr);

  struct Gradient {
    Rgb start;
    Rgb end;
  };

  // The 63 bands from start (top) to end (bottom), over the box's height in twips.
  void PaintGradient(Rgb start, Rgb end);
  const std::optional<Gradient>& gradient() const { return gradient_; }

  // Fills the box with the colour; wipes a gradient.
  void SetBackColor(const QColor& colour);
  QColor backColor() const { return backColor_; }

  // Every band is drawn in the complement of its colour.
  void SetInvertedDrawing(bool inverted);

  void SetPicture(const QPixmap& picture);
  const QPixmap& picture() const { return picture_; }

 signals:
  // A left click: pressed and released over the box.
  void Click();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QColor backColor_;
  QPixmap picture_;
  std::optional<Gradient> gradient_;
  bool inverted_ = false;
};

}  // namespace corvelle
