// A list's Click from its current-entry changes and its mouse clicks.
#include "widgets/ListClick.h"

#include <QEvent>
#include <QListWidget>

namespace corvelle {

ListClick::ListClick(QListWidget* list) : QObject(list) {
  list->viewport()->installEventFilter(this);
  // The selection, not the current entry: a press moves the current entry before it selects.
  connect(list, &QListWidget::itemSelectionChanged, this, [this] {
    ++changes_;
    emit Click();
  });
  connect(list, &QListWidget::itemClicked, this, [this] {
    if (changes_ == changesAtPress_) emit Click();
  });
}

bool ListClick::eventFilter(QObject* /*watched*/, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) changesAtPress_ = changes_;
  return false;
}

}  // namespace corvelle
