// The Click of a plain list: a new selected entry, or a click that left the selection as it was.
#pragma once

#include <QObject>

class QEvent;
class QListWidget;

namespace corvelle {

// Emits Click when the list's selection changes (mouse, keyboard, or code that does not block
// the list's signals), and when a mouse click leaves the selection as it was, so that clicking
// the selected file again reads it again. The handler looks for the selected entry itself: a
// change may leave none. Owned by the list.
class ListClick : public QObject {
  Q_OBJECT

 public:
  explicit ListClick(QListWidget* list);

 signals:
  void Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int changes_ = 0;
  int changesAtPress_ = 0;
};

}  // namespace corvelle
