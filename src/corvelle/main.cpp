// Corvelle: the WAV-to-MP3 front-end, started with its main window.
#include <QApplication>
#include <QIcon>

#include "corvelle/Form1.h"
#include "corvelle/MainArtwork.h"
#include "widgets/ProgramLook.h"
#include "common/VersionOption.h"

// Answers a version request before any QApplication exists, else sets up the look, loads the main
// window and returns the event loop's result.
int main(int argc, char* argv[]) {
  if (corvelle::AnswerVersionOption(argc, argv, "corvelle")) return 0;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Corvelle"));
  corvelle::ApplyProgramLook();
  QApplication::setWindowIcon(QIcon(corvelle::ProgramIcon()));
  // Declared after app, so it is destroyed first.
  corvelle::Form1 form1;
  form1.Form_Load();
  return QApplication::exec();
}
