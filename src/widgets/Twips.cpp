// Placing widgets by twips.
#include "widgets/Twips.h"

#include <QWidget>

namespace corvelle {

void setGeometryTwips(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(Twips::toPx(left, top, width, height));
}

}  // namespace corvelle
