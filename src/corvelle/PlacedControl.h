// Naming a control and placing it in twips, as the windows build their controls.
#pragma once

#include <QObject>
#include <QString>

#include "corvelle/MainTabControl.h"
#include "widgets/Twips.h"

namespace corvelle {

// Gives an object its window name (objectName), which tests and handler classes find it by.
template <typename Object>
Object* Named(Object* object, const QString& name) {
  object->setObjectName(name);
  return object;
}

// A control inside its parent (a picture box, a frame), placed by its twips there.
template <typename Widget>
Widget* Inside(Widget* widget, const QString& name, int left, int top, int width, int height) {
  setGeometryTwips(Named(widget, name), left, top, width, height);
  return widget;
}

// A control on a page of the main tab control, placed by its tab control twips.
template <typename Widget>
Widget* OnPage(Widget* widget, const QString& name, int left, int top, int width, int height) {
  PlaceOnPage(Named(widget, name), left, top, width, height);
  return widget;
}

}  // namespace corvelle
