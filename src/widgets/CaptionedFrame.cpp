// A captioned frame with its caption on the top border.
#include "widgets/CaptionedFrame.h"

#include <qdrawutil.h>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace corvelle {

void CaptionedFrame::paintEvent(QPaintEvent*) {
  constexpr int kCaptionLeft = 6;  // as far in as the controls' own left edges
  constexpr int kCaptionPadding = 2;
  QStylePainter painter(this);
  QStyleOptionGroupBox option;
  initStyleOption(&option);

  const QFontMetrics metrics = fontMetrics();
  QString shown = title();
  shown.remove(QLatin1Char('&'));
  const QRect caption(kCaptionLeft, 0, metrics.horizontalAdvance(shown) + 2 * kCaptionPadding,
                      metrics.height());

  // An etched line, as the panel's own frame has (the style's group box frame would move
  // itself below the caption again).
  painter.save();
  QRegion outside(rect());
  if (!shown.isEmpty()) outside -= caption;
  painter.setClipRegion(outside);
  qDrawShadeRect(&painter, rect().adjusted(0, metrics.height() / 2, 0, 0), palette(), true, 1, 0);
  painter.restore();

  if (shown.isEmpty()) return;
  painter.drawItemText(caption.adjusted(kCaptionPadding, 0, -kCaptionPadding, 0),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                       isEnabled(), title(), QPalette::WindowText);
}

}  // namespace corvelle
