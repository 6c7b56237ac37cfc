// The message boxes of the windows: one small interface, replaceable as a whole by tests.
#pragma once

#include <QString>

#include <vector>

namespace corvelle {

// Style numbers: a button set plus an icon, added together (17 = OkCancel + Critical).
namespace MessageBoxStyle {
inline constexpr int OkOnly = 0;
inline constexpr int OkCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;

inline constexpr int ButtonsOf(int style) { return style & 7; }
inline constexpr int IconOf(int style) { return style & 0x70; }
}  // namespace MessageBoxStyle

// The button that closed a box.
namespace MessageBoxAnswer {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace MessageBoxAnswer

// The buttons of a style's button set, as the answers they give, in the order shown; the
// first is the default button.
std::vector<int> MessageBoxButtons(int style);

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // Shows a modal box and returns the MessageBoxAnswer of the button pressed.
  virtual int MessageBox(const QString& text, int style, const QString& title) = 0;

  // The program's boxes: real message boxes unless something else was installed.
  static Dialogs& current();
  // Installs the boxes the windows use from now on; nullptr restores the real ones. The
  // caller keeps ownership.
  static void setCurrent(Dialogs* dialogs);
};

// Installs a Dialogs for the lifetime of the scope and puts the previous one back after it.
class ScopedDialogs {
 public:
  explicit ScopedDialogs(Dialogs& dialogs);
  ~ScopedDialogs();
  ScopedDialogs(const ScopedDialogs&) = delete;
  ScopedDialogs& operator=(const ScopedDialogs&) = delete;

 private:
  Dialogs* previous_;
};

}  // namespace corvelle
