// Ostrel: registers or unregisters the tab control library for the user.
#include <QApplication>

#include "common/VersionOption.h"
#include "ostrel/Form1.h"
#include "widgets/ProgramLook.h"

int main(int argc, char* argv[]) {
  // The version information of the program: its description, comment and own version.
  if (corvelle::AnswerVersionOption(argc, argv, "ostrel",
                                    "0.00.0001 - Register / Unregister 'TABCTL32.OCX' - use only if needed!"))
    return 0;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Ostrel"));
  QApplication::setApplicationVersion(QStringLiteral("0.00.0001"));
  corvelle::ApplyProgramLook();
  corvelle::ostrel::Form1 form1;
  form1.show();
  return QApplication::exec();
}
