// Window places in twips: 15 twips to one device-independent pixel.
#pragma once

#include <QRect>

class QWidget;

namespace corvelle::Twips {

inline constexpr int kTwipsPerPixel = 15;

// Twips to pixels, rounded to the nearest pixel (halves away from zero).
constexpr int toPx(int twips) {
  return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                    : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

constexpr int fromPx(int pixels) { return pixels * kTwipsPerPixel; }

constexpr QRect toPx(int left, int top, int width, int height) {
  return QRect(toPx(left), toPx(top), toPx(width), toPx(height));
}

}  // namespace corvelle::Twips

namespace corvelle {

// Places a widget at left, top, width × height twips within its parent.
void setGeometryTwips(QWidget* widget, int left, int top, int width, int height);

}  // namespace corvelle
