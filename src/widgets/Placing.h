// Naming a control and placing it in twips inside its parent, as the windows build them.
#pragma once

#include <QObject>
#include <QString>

#include "widgets/Twips.h"

class QLabel;
class QWidget;

namespace corvelle {

// Gives an object its window name (objectName), which tests and handler classes find it by.
template <typename Object>
Object* Named(Object* object, const QString& name) {
  object->setObjectName(name);
  return object;
}

// A control inside its parent (a window, a picture box, a frame), placed by its twips there.
template <typename Widget>
Widget* Inside(Widget* widget, const QString& name, int left, int top, int width, int height) {
  setGeometryTwips(Named(widget, name), left, top, width, height);
  return widget;
}

// A label that sizes itself to its text from its top left corner; without text it takes no
// room, so a colour given to it shows nowhere.
QLabel* SizedLabel(QWidget* parent, const QString& name, const QString& text, int left, int top);

// Sizes a label to its text again after the text changed, as SizedLabel does.
void SizeToText(QLabel* label);

}  // namespace corvelle
