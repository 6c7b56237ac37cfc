// Message boxes that are recorded instead of shown.
#include "widgets/DialogRecorder.h"

namespace corvelle {

int DialogRecorder::MessageBox(const QString& text, int style, const QString& title) {
  boxes_.push_back({text, style, title});
  if (answers_.empty()) return MessageBoxButtons(style).front();
  const int answer = answers_.front();
  answers_.pop_front();
  return answer;
}

void DialogRecorder::script(std::initializer_list<int> answers) {
  answers_.insert(answers_.end(), answers);
}

}  // namespace corvelle
