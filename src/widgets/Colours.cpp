// The windows' colour helpers.
#include "widgets/Colours.h"

#include <QAbstractItemView>
#include <QComboBox>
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
  // A drop-down list's popup is a window of its own, which takes the application's colours
  // unless it is given the list's; its entries are drawn as menu entries, on the window role.
  if (auto* list = qobject_cast<QComboBox*>(widget)) {
    QPalette popup = palette;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      popup.setColor(group, QPalette::Window, kNavy);
    list->view()->setPalette(popup);
  }
}

void SetColours(QWidget* widget, const QColor& back, const QColor& text) {
  if (widget == nullptr) return;
  // Buttons fill with the button role, labels with the window role.
  QPalette palette = widget->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Window, back);
    palette.setColor(group, QPalette::Button, back);
    if (group == QPalette::Disabled) continue;
    palette.setColor(group, QPalette::WindowText, text);
    palette.setColor(group, QPalette::ButtonText, text);
  }
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

void SetBackColour(QWidget* widget, const QColor& back) {
  if (widget == nullptr) return;
  SetColours(widget, back, widget->palette().color(QPalette::Active, QPalette::WindowText));
}

}  // namespace corvelle
