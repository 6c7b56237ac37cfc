// Message boxes that are recorded instead of shown, answered from a script.
#pragma once

#include <QString>

#include <deque>
#include <initializer_list>
#include <vector>

#include "widgets/Dialogs.h"

namespace corvelle {

struct RecordedMessageBox {
  QString text;
  int style = 0;
  QString title;

  bool operator==(const RecordedMessageBox&) const = default;
};

class DialogRecorder : public Dialogs {
 public:
  // Records the box and returns the next scripted answer; without one, the style's default
  // button (Ok, Abort, Yes or Retry).
  int MessageBox(const QString& text, int style, const QString& title) override;

  // Answers for the next boxes, in order.
  void script(std::initializer_list<int> answers);

  const std::vector<RecordedMessageBox>& boxes() const { return boxes_; }
  void clear() { boxes_.clear(); }

 private:
  std::vector<RecordedMessageBox> boxes_;
  std::deque<int> answers_;
};

}  // namespace corvelle
