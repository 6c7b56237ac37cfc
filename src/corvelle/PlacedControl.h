// Placing a control on a page of the main tab control; naming and placing inside a parent are
// the widgets' own.
#pragma once

#include <QString>

#include "corvelle/MainTabControl.h"
#include "widgets/Placing.h"

namespace corvelle {

// A control on a page of the main tab control, placed by its tab control twips.
template <typename Widget>
Widget* OnPage(Widget* widget, const QString& name, int left, int top, int width, int height) {
  PlaceOnPage(Named(widget, name), left, top, width, height);
  return widget;
}

// A label sized to its text from its top left corner; without text it takes no room, so its
// colour shows nowhere.
inline void SizeToText(QLabel* label) {
  label->adjustSize();
  if (label->text().isEmpty()) label->resize(0, label->height());
}

}  // namespace corvelle
