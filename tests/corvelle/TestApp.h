// The one QApplication of the window tests: offscreen, made on first use, with the program's look.
#pragma once

class QApplication;

namespace corvelle::testing {

// Returns the tests' application, creating it on the first call. Call it at the start of every
// window test (or its fixture's SetUp) before any widget is made. In these tests a message box
// that no recorder takes fails the test instead of showing.
QApplication& TestApp();

}  // namespace corvelle::testing
