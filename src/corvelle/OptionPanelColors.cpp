// The fixed list colours of the option panel and the chooser.
#include "corvelle/OptionPanelColors.h"

#include <QPalette>
#include <QWidget>

namespace corvelle {

void PaintOnNavy(QWidget* widget, const QColor& text) {
  QPalette palette = widget->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Base, kNavy);
    palette.setColor(group, QPalette::Button, kNavy);
    palette.setColor(group, QPalette::Text, text);
    palette.setColor(group, QPalette::ButtonText, text);
    palette.setColor(group, QPalette::WindowText, text);
  }
  // A disabled list keeps the navy ground but greys its text, so it reads as disabled.
  palette.setColor(QPalette::Disabled, QPalette::Base, kNavy);
  palette.setColor(QPalette::Disabled, QPalette::Button, kNavy);
  widget->setPalette(palette);
}

}  // namespace corvelle
