// Frondel: the standalone tag tool for any folder of MP3 files, started with its main window.
#include <QApplication>

#include "common/VersionOption.h"
#include "frondel/Form1.h"
#include "widgets/ProgramLook.h"

int main(int argc, char* argv[]) {
  if (corvelle::AnswerVersionOption(argc, argv, "frondel")) return 0;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Frondel"));
  corvelle::ApplyProgramLook();
  corvelle::frondel::Form1 form1;
  form1.Form_Load();
  return QApplication::exec();
}
