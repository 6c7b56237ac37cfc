// Ostrel's one window.
#include "ostrel/Form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>

#include "widgets/CaptionedFrame.h"
#include "widgets/Dialogs.h"
#include "widgets/Placing.h"
#include "widgets/Twips.h"
#include "widgets/WindowCentre.h"

namespace corvelle::ostrel {
namespace {

// Lays out a window with two framed buttons that call a library's entry points and two bottom
// buttons that close it or show a text. Each click passes its button's index to Command1_Click or
// Command2_Click. Command1_Click picks the entry point and its result texts, then CallLibrary
// makes the call and reports a library that could not be used. Messages go through
// Dialogs::current() under the one title, and closing the window ends the event loop.
const QString kTitle = QStringLiteral("Ostrel");
// For captions only, quotes included; the library that is loaded is the one named in library_, so
// a change here does not alter what a click calls.
const QString kLibraryShown = QStringLiteral("\"TABCTL32.OCX\"");

}  // namespace

QString AboutText() {
  return QStringLiteral(
      "This Tool can register / unregister the ActiveX control 'TABCTL32.OCX'\n"
      "\n"
      "Registering 'TABCTL32.OCX' means, to make the file available for all Applications, which "
      "make use of it. Therefor some Values have to be inserted in your System Registry. "
      "Normally an ActiveX Control is able to register itself, but in case of 'TABCTL32.OCX' is "
      "not able to selfregister, please use this Tool.\n"
      "\n"
      "Unregistering 'TABCTL32.OCX' means, to remove all corresponding Values from your System "
      "Registry.\n"
      "After successfully unregistering 'TABCTL32.OCX', you can delete this ActiveX Control from "
      "your HardDisk.");
}

// Each control gets the window or a frame as its parent, so Qt deletes them all with the window.
Form1::Form1(std::string libraryName, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      library_(std::move(libraryName)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Register / Unregister ") + kLibraryShown);
  // The controls were placed in 5550 × 2115 twips, so that is the inner size.
  setFixedSize(Twips::toPx(5550), Twips::toPx(2115));

  // The position in this table is the index Command1_Click receives, so "Register:" must stay
  // first. Tops are in twips: the first frame ends at 60 + 735 = 795, which leaves 105 before the
  // second at 900.
  const struct {
    const char* frameCaption;
    const char* buttonCaption;
    int top;
  } frames[] = {{"Register:", "&Register ", 60}, {"Unregister:", "&Unregister ", 900}};
  for (int index = 0; index < 2; ++index) {
    auto* frame = Inside(new CaptionedFrame(QString::fromLatin1(frames[index].frameCaption), this),
                         QStringLiteral("Frame1_%1").arg(index), 60, frames[index].top, 5415, 735);
    // The parent is the frame, so 1290 and 270 count from the frame's corner and serve both frames
    // alike.
    auto* button = Inside(
        new QPushButton(QString::fromLatin1(frames[index].buttonCaption) + kLibraryShown, frame),
        QStringLiteral("Command1_%1").arg(index), 1290, 270, 2745, 345);
    // `index` is captured by value because the loop variable is gone by the time a click arrives.
    connect(button, &QPushButton::clicked, this, [this, index] { Command1_Click(index); });
  }

  // Order gives the index, not the place: Close is 0 although it stands at the right, About is 1
  // at the left.
  const struct {
    const char* caption;
    int left;
  } bottom[] = {{"&Close", 4650}, {"&About", 30}};
  for (int index = 0; index < 2; ++index) {
    auto* button = Inside(new QPushButton(QString::fromLatin1(bottom[index].caption), this),
                          QStringLiteral("Command2_%1").arg(index), bottom[index].left, 1770, 855,
                          315);
    connect(button, &QPushButton::clicked, this, [this, index] { Command2_Click(index); });
  }
  CentreOnScreen(this);
}

// `status` is written only when the entry point ran, so a caller may read it only after true.
bool Form1::CallLibrary(const char* entryPoint, std::int32_t& status) {
  const RegistrationCall call = library_.Call(entryPoint);
  const QString library = QStringLiteral("\"%1\"").arg(QString::fromStdString(library_.name()));
  const QString loader = QString::fromLocal8Bit(call.loaderMessage.c_str());
  // There is no default branch, so a compiler can warn when an outcome is added without a case
  // here.
  switch (call.outcome) {
    case RegistrationCall::Outcome::Called:
      status = call.status;
      return true;
    case RegistrationCall::Outcome::NotLoaded:
      // The two-argument arg() fills both places in one pass, so a "%2" inside the library's name
      // is not taken for a place marker.
      Dialogs::current().MessageBox(
          QStringLiteral("The library %1 could not be loaded:\n%2").arg(library, loader),
          MessageBoxStyle::Critical, kTitle);
      return false;
    case RegistrationCall::Outcome::NoEntryPoint:
      Dialogs::current().MessageBox(QStringLiteral("The library %1 has no entry point %2:\n%3")
                                        .arg(library, QString::fromLatin1(entryPoint), loader),
                                    MessageBoxStyle::Critical, kTitle);
      return false;
  }
  return false;
}

// An index other than 0 or 1 returns before anything is loaded or shown.
void Form1::Command1_Click(int index) {
  const char* entryPoint = nullptr;
  const char* done = nullptr;
  const char* failed = nullptr;
  if (index == 0) {
    entryPoint = kRegisterEntryPoint;
    done = "Registration Successful";
    failed = "Registration not successful!";
  } else if (index == 1) {
    entryPoint = kUnregisterEntryPoint;
    done = "UnRegistration Successful";
    failed = "UnRegistration not successful!";
  } else {
    return;
  }
  std::int32_t status = 0;
  // CallLibrary has already shown its own box on failure, so a second one is avoided.
  if (!CallLibrary(entryPoint, status)) return;
  // Any status but 0 counts as failure, so 1 and -1 both show the `failed` text.
  Dialogs::current().MessageBox(QString::fromLatin1(status == 0 ? done : failed),
                                MessageBoxStyle::OkOnly, kTitle);
}

void Form1::Command2_Click(int index) {
  if (index == 0) {
    // close() leads to closeEvent, so this button and the close box end the program by the same
    // path.
    close();
  } else if (index == 1) {
    Dialogs::current().MessageBox(AboutText(), MessageBoxStyle::OkOnly, kTitle);
  }
}

// A tool window does not end the program by closing, so the program's end is asked for here.
void Form1::closeEvent(QCloseEvent* event) {
  event->accept();
  QCoreApplication::quit();
}

}  // namespace corvelle::ostrel
