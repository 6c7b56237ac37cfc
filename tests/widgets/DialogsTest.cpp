// Message boxes: style numbers on a QMessageBox, its answers, and the recorder that replaces it.
#include "widgets/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "widgets/DialogRecorder.h"
#include "widgets/MessageBoxDialogs.h"

namespace corvelle {
namespace {

// Checks how style numbers become message boxes, how a pressed button becomes an answer, and how a
// recorder takes the place of the real boxes. The first test configures boxes without showing
// them. The second shows them modally, so a timer must be armed beforehand to press the button.
// The third installs a recorder for one scope and checks that the previous dialogs return
// afterwards.
TEST(MessageBoxDialogs, StylesGiveIconButtonsAndEscape) {
  const struct {
    int style;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton escape;
  } cases[] = {
      {0, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok},
      {16, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok},
      {17, QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel},
      {64, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok},
      {36, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No},
  };
  for (const auto& c : cases) {
    QMessageBox box;
    // The text carries tags on purpose: in Qt's automatic text format they would be rendered as
    // bold instead of shown.
    MessageBoxDialogs::Configure(box, "<b>a.wav</b>", c.style, "Corvelle");
    EXPECT_EQ(box.icon(), c.icon) << c.style;
    EXPECT_EQ(box.standardButtons(), c.buttons) << c.style;
    EXPECT_EQ(box.standardButton(box.escapeButton()), c.escape) << c.style;
    EXPECT_EQ(box.windowTitle(), "Corvelle");
    EXPECT_EQ(box.textFormat(), Qt::PlainText) << "names are shown as they are";
  }
}

// Presses a button of the next modal box once it is up.
void PressWhenShown(QMessageBox::StandardButton button) {
  // Allocated on the heap because it must outlive this function: it fires later, inside the event
  // loop of the modal box.
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, button] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // No box is up yet, so the timer keeps running and looks again at the next tick.
    if (box == nullptr) return;
    // Deletion is deferred because this code runs inside the timer's own signal.
    timer->deleteLater();
    // Escape stands for the key here, not for a button to look up on the box.
    if (button == QMessageBox::Escape)
      QTest::keyClick(box, Qt::Key_Escape);
    else
      box->button(button)->click();
  });
  timer->start(10);
}

TEST(MessageBoxDialogs, ReturnsTheButtonPressed) {
  MessageBoxDialogs dialogs;
  // Must come before MessageBox, which does not return until the box is closed.
  PressWhenShown(QMessageBox::Cancel);
  EXPECT_EQ(dialogs.MessageBox("x", 17, "t"), MessageBoxAnswer::Cancel);
  PressWhenShown(QMessageBox::Ok);
  EXPECT_EQ(dialogs.MessageBox("x", 17, "t"), MessageBoxAnswer::Ok);
  PressWhenShown(QMessageBox::Escape);
  // With OK as the sole button, the Escape key answers Ok.
  EXPECT_EQ(dialogs.MessageBox("x", 64, "t"), MessageBoxAnswer::Ok);
}

TEST(DialogRecorder, RecordsAndAnswersWhileInstalled) {
  Dialogs& real = Dialogs::current();
  EXPECT_NE(dynamic_cast<MessageBoxDialogs*>(&real), nullptr);
  {
    DialogRecorder recorder;
    ScopedDialogs installed(recorder);
    // One scripted answer serves the first box. The later ones fall back on their style: Ok for
    // 17, Yes for 36.
    recorder.script({MessageBoxAnswer::Cancel});
    EXPECT_EQ(Dialogs::current().MessageBox("first", 17, "A"), MessageBoxAnswer::Cancel);
    EXPECT_EQ(Dialogs::current().MessageBox("second", 17, "B"), MessageBoxAnswer::Ok);
    EXPECT_EQ(Dialogs::current().MessageBox("third", 36, "C"), MessageBoxAnswer::Yes);
    EXPECT_EQ(recorder.boxes(), (std::vector<RecordedMessageBox>{
                                    {"first", 17, "A"}, {"second", 17, "B"}, {"third", 36, "C"}}));
  }
  EXPECT_EQ(&Dialogs::current(), &real);
}

}  // namespace
}  // namespace corvelle
