// The program's current message boxes.
#include "widgets/Dialogs.h"

#include "widgets/MessageBoxDialogs.h"

namespace corvelle {
namespace {

// Sends message boxes to whichever Dialogs is installed, or to the real ones while this pointer is
// null. ScopedDialogs saves and restores the raw pointer, so nested scopes must end in reverse
// order.
Dialogs* installed = nullptr;

Dialogs& RealDialogs() {
  static MessageBoxDialogs real;
  return real;
}

}  // namespace

std::vector<int> MessageBoxButtons(int style) {
  using namespace MessageBoxAnswer;
  // Style 17 gives 17 & 7 = 1, so Ok and Cancel; 0, 6 and 7 fall to Ok alone, so the result is
  // never empty.
  switch (MessageBoxStyle::ButtonsOf(style)) {
    case MessageBoxStyle::OkCancel:
      return {Ok, Cancel};
    case MessageBoxStyle::AbortRetryIgnore:
      return {Abort, Retry, Ignore};
    case MessageBoxStyle::YesNoCancel:
      return {Yes, No, Cancel};
    case MessageBoxStyle::YesNo:
      return {Yes, No};
    case MessageBoxStyle::RetryCancel:
      return {Retry, Cancel};
    default:
      return {Ok};
  }
}

Dialogs& Dialogs::current() { return installed != nullptr ? *installed : RealDialogs(); }

void Dialogs::setCurrent(Dialogs* dialogs) { installed = dialogs; }

ScopedDialogs::ScopedDialogs(Dialogs& dialogs) : previous_(installed) {
  Dialogs::setCurrent(&dialogs);
}

ScopedDialogs::~ScopedDialogs() { Dialogs::setCurrent(previous_); }

}  // namespace corvelle
