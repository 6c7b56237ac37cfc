// The one QApplication of the window tests: offscreen, made on first use, with the program's look.
#include "corvelle/TestApp.h"

#include <QApplication>

#include <gtest/gtest.h>

#include "widgets/ProgramLook.h"
#include "widgets/Dialogs.h"

namespace corvelle::testing {
namespace {

// Stands where the real message boxes would: a test that raises a box without its own recorder
// fails instead of waiting on a modal box nobody can press.
class NoRealMessageBoxes : public Dialogs {
 public:
  int MessageBox(const QString& text, int style, const QString& title) override {
    ADD_FAILURE() << "a real message box would show: \"" << title.toStdString() << "\" "
                  << text.toStdString();
    return MessageBoxButtons(style).front();
  }
};

// In place before the first test's fixture is made, so that every recorder a fixture installs
// hands back to it.
class NoRealMessageBoxesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { Dialogs::setCurrent(&boxes_); }
  void TearDown() override { Dialogs::setCurrent(nullptr); }

 private:
  NoRealMessageBoxes boxes_;
};

[[maybe_unused]] ::testing::Environment* const kNoRealMessageBoxes =
    ::testing::AddGlobalTestEnvironment(new NoRealMessageBoxesEnvironment);

}  // namespace

QApplication& TestApp() {
  // argc and argv must outlive the application.
  static int argc = 1;
  static char name[] = "test_corvelle";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* created = new QApplication(argc, argv);
    ApplyProgramLook();
    return created;
  }();
  return *app;
}

}  // namespace corvelle::testing
