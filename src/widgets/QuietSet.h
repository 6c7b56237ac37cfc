// Setting a control from code without running its change handler again.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QSignalBlocker>

namespace corvelle {

// For a control that shows a state the model already holds (the settings restore, a switch).
inline void SetQuietly(QAbstractButton* box, bool checked) {
  const QSignalBlocker quiet(box);
  box->setChecked(checked);
}

inline void SetQuietly(QComboBox* list, int position) {
  const QSignalBlocker quiet(list);
  list->setCurrentIndex(position);
}

}  // namespace corvelle
