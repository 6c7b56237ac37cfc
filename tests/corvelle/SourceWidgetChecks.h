// Checks the window tests share: a control found by its name, at its place in twips, and the
// caption it shows.
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QRect>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include "widgets/Twips.h"

namespace corvelle::testing {

// The control of that name and kind under root; a missing one fails the test.
template <typename T = QWidget>
T* FindNamed(const QObject* root, const QString& name) {
  T* widget = root->findChild<T*>(name);
  EXPECT_NE(widget, nullptr) << name.toStdString();
  return widget;
}

// A place in twips; a control that sizes itself to its text has an empty size here, and only
// its top left corner is compared.
inline void ExpectAtPlace(const QWidget* widget, const QRect& twips) {
  const QRect place = Twips::toPx(twips.x(), twips.y(), twips.width(), twips.height());
  if (twips.width() > 0) {
    EXPECT_EQ(widget->geometry(), place);
  } else {
    EXPECT_EQ(widget->pos(), place.topLeft());
  }
}

// The text a button, label or text box shows; empty for other controls.
inline QString CaptionOf(const QWidget* widget) {
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto* box = qobject_cast<const QLineEdit*>(widget)) return box->text();
  return {};
}

}  // namespace corvelle::testing
