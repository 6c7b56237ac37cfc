// The one QApplication of the window tests: offscreen, made on first use, with the program's look.
#include "corvelle/TestApp.h"

#include <QApplication>

#include "corvelle/MainLook.h"

namespace corvelle::testing {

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
