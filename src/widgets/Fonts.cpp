// The fonts of the windows.
#include "widgets/Fonts.h"

#include <QApplication>

namespace corvelle {
namespace {

// Builds fonts from one sans serif base: the application font adds only the weight, and the style
// hint steers Qt to another sans serif when the family is missing.
QFont SansFont(double pointSize) {
  QFont font(QString::fromLatin1(kArialFamily));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(pointSize);
  return font;
}

}  // namespace

QFont ApplicationFont(double pointSize, bool bold) {
  QFont font = SansFont(pointSize);
  font.setBold(bold);
  return font;
}

void ApplyApplicationFont() { QApplication::setFont(ApplicationFont()); }

QFont ArialFont(double pointSize) { return SansFont(pointSize); }

}  // namespace corvelle
