// The program's pictures, drawn at run time: its icon and the name sign of the About tab.
#include "corvelle/MainArtwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "widgets/Fonts.h"

namespace corvelle {

// Paints the program's two pictures from shapes, gradients and text, with no image file. The name
// sign contains the icon, so a change to the icon shows on both. Each call paints a new pixmap,
// and a QPixmap needs the GUI application to exist first.
QPixmap ProgramIcon() {
  QPixmap icon(32, 32);
  // A new pixmap's content is undefined; without this fill the corners outside the rounded square
  // would show it.
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0, 0, 128), 1));
  painter.setBrush(QColor(192, 0, 0));
  // The half-pixel inset centres the one-pixel outline on whole pixels, which keeps its straight
  // edges sharp.
  painter.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 5, 5);
  // A note: the head and the stem with its flag.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 0));
  painter.drawEllipse(QRectF(7, 19, 10, 7.5));
  painter.drawRect(QRectF(15, 6, 2.2, 17));
  QPainterPath flag;
  flag.moveTo(17, 6);
  flag.cubicTo(21, 8, 25, 10, 24, 16);
  flag.cubicTo(23, 12, 20, 11, 17, 11);
  flag.closeSubpath();
  painter.drawPath(flag);
  return icon;
}

QPixmap NameSign(bool pressed) {
  const QSize size = pressed ? QSize(165, 40) : QSize(167, 41);
  QPixmap sign(size);
  QPainter painter(&sign);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient ground(0, 0, 0, size.height());
  ground.setColorAt(0, pressed ? QColor(0, 0, 96) : QColor(0, 0, 160));
  ground.setColorAt(1, pressed ? QColor(128, 0, 0) : QColor(192, 0, 0));
  painter.fillRect(sign.rect(), ground);
  painter.setPen(QPen(pressed ? QColor(255, 255, 255) : QColor(0, 0, 0), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
  // The icon sits 4 pixels down in both states, as (41 - 32) / 2 and (40 - 32) / 2 both give 4 in
  // whole numbers.
  painter.drawPixmap(5, (size.height() - 32) / 2, ProgramIcon());
  QFont font = ApplicationFont(15, true);
  font.setItalic(true);
  painter.setFont(font);
  // Pressed, the name starts 2 pixels further right. Moving the top by 1 keeps its vertical
  // centre: (1 + 40) / 2 equals 41 / 2.
  const QRect text = sign.rect().adjusted(pressed ? 42 : 40, pressed ? 1 : 0, 0, 0);
  painter.setPen(QColor(0, 0, 0, 160));
  // The translucent shadow goes down first, so the yellow name covers all but its offset edge.
  painter.drawText(text.translated(1, 1), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("Corvelle"));
  painter.setPen(QColor(255, 255, 0));
  painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Corvelle"));
  return sign;
}

}  // namespace corvelle
