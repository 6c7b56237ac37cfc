// Message boxes shown as modal QMessageBox windows.
#include "widgets/MessageBoxDialogs.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>
#include <vector>

namespace corvelle {
namespace {

using Button = QMessageBox::StandardButton;

// Translates a message box style into a Qt box and the clicked button back into an answer.
// Configure sets up the box before it runs, and AnswerOf reads it after it closes. Both directions
// search this table, so an answer or button without a pair here ends up as Ok.
constexpr std::pair<Button, int> kAnswers[] = {
    {QMessageBox::Ok, MessageBoxAnswer::Ok},       {QMessageBox::Cancel, MessageBoxAnswer::Cancel},
    {QMessageBox::Abort, MessageBoxAnswer::Abort}, {QMessageBox::Retry, MessageBoxAnswer::Retry},
    {QMessageBox::Ignore, MessageBoxAnswer::Ignore}, {QMessageBox::Yes, MessageBoxAnswer::Yes},
    {QMessageBox::No, MessageBoxAnswer::No}};

Button ButtonFor(int answer) {
  for (const auto& [button, itsAnswer] : kAnswers)
    if (itsAnswer == answer) return button;
  return QMessageBox::Ok;
}

QMessageBox::Icon IconFor(int icon) {
  switch (icon) {
    case MessageBoxStyle::Critical:
      return QMessageBox::Critical;
    case MessageBoxStyle::Question:
      return QMessageBox::Question;
    case MessageBoxStyle::Exclamation:
      return QMessageBox::Warning;
    case MessageBoxStyle::Information:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

void MessageBoxDialogs::Configure(QMessageBox& box, const QString& text, int style,
                                  const QString& title) {
  box.setWindowTitle(title);
  // File and folder names appear in the texts; they are never markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  box.setIcon(IconFor(MessageBoxStyle::IconOf(style)));
  const std::vector<int> answers = MessageBoxButtons(style);
  QMessageBox::StandardButtons buttons;
  for (int answer : answers) buttons |= ButtonFor(answer);
  box.setStandardButtons(buttons);
  // front() needs at least one button in the set.
  box.setDefaultButton(ButtonFor(answers.front()));
  // Escape starts at the first button, and the last Cancel or No in the set replaces it: with Yes,
  // No, Cancel in that order it moves from Yes to No and ends at Cancel.
  Button escape = ButtonFor(answers.front());
  for (int answer : answers)
    if (answer == MessageBoxAnswer::Cancel || answer == MessageBoxAnswer::No)
      escape = ButtonFor(answer);
  box.setEscapeButton(escape);
}

int MessageBoxDialogs::AnswerOf(const QMessageBox& box) {
  // Without a clicked button this is NoButton, which no table entry holds, so the loop falls
  // through to Ok.
  const auto clicked = box.standardButton(box.clickedButton());
  for (const auto& [button, answer] : kAnswers)
    if (button == clicked) return answer;
  return MessageBoxAnswer::Ok;
}

int MessageBoxDialogs::MessageBox(const QString& text, int style, const QString& title) {
  // With no active window the parent is null and the box stands on its own.
  QMessageBox box(QApplication::activeWindow());
  Configure(box, text, style, title);
  box.exec();
  return AnswerOf(box);
}

}  // namespace corvelle
