// Looking up a window's control by its name, for the classes that answer a tab's events.
#pragma once

#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace corvelle {

// The control of that name and kind under root. A missing one is a fault of the window's
// build, found at once rather than at the first event.
template <typename Widget>
Widget* FindControl(const QWidget* root, const QString& name) {
  auto* found = root->findChild<Widget*>(name);
  if (found == nullptr) qFatal("No control named %s", qPrintable(name));
  return found;
}

}  // namespace corvelle
