// Ostrel's one window: register or unregister the tab control library, and an About box.
#pragma once

#include <QWidget>

#include <string>

#include "ostrel/RegistrationLibrary.h"

class QCloseEvent;

namespace corvelle::ostrel {

// A fixed dialog without minimise and maximise boxes, kept out of the task bar. Command1(0) and
// Command1(1) call the library's DllRegisterServer and DllUnregisterServer (the library is loaded
// at the first click) and tell the outcome in a box titled "Ostrel"; Command2(1) shows the About
// box, Command2(0) and the close box end the program.
class Form1 : public QWidget {
  Q_OBJECT

 public:
  explicit Form1(std::string libraryName = kTabControlLibrary, QWidget* parent = nullptr);

  void Command1_Click(int index);
  void Command2_Click(int index);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Calls an entry point; false (after a box that says why) when the library could not be
  // loaded or lacks it.
  bool CallLibrary(const char* entryPoint, std::int32_t& status);

  RegistrationLibrary library_;
};

// The About box's text, its lines joined by "\n".
QString AboutText();

}  // namespace corvelle::ostrel
