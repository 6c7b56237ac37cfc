// The QApplication the widget tests run in, on the offscreen platform when none is set.
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

#include "widgets/Fonts.h"

namespace {

class QtApplicationEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    application_ = std::make_unique<QApplication>(argc_, argv_);
    corvelle::ApplyApplicationFont();
  }
  void TearDown() override { application_.reset(); }

 private:
  static inline int argc_ = 1;
  static inline char name_[] = "test_widgets";
  static inline char* argv_[] = {name_, nullptr};
  std::unique_ptr<QApplication> application_;
};

// Registered before main runs; gtest sets it up before the first test.
[[maybe_unused]] testing::Environment* const kQtApplication =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
