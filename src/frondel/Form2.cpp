// Frondel's About window.
#include "frondel/Form2.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPalette>
#include <QUrl>
#include <QVBoxLayout>

#include "common/HomePage.h"
#include "widgets/Fonts.h"
#include "widgets/Colours.h"
#include "widgets/Twips.h"
#include "widgets/WindowCentre.h"

namespace corvelle::frondel {
namespace {

// Builds a fixed-size dialog whose whole content is a column of centred, word-wrapped labels on a
// navy ground, set up once in the constructor. Line makes each label, HomePageAddress supplies the
// text of one of them, and the layout stacks them in the order they are added. Nothing is
// connected to a handler, so after construction the window only shows its text until it is closed.
const QColor kRed{255, 0, 0};

// The tool set's page where this program finds it (installed beside it, or in the source tree).
QString HomePageAddress() {
  // applicationDirPath needs the application object, so this may run only once that exists.
  const std::filesystem::path page =
      HomePagePath(QCoreApplication::applicationDirPath().toStdString());
  return QUrl::fromLocalFile(QString::fromStdString(page.string())).toString();
}

// The label belongs to `parent`, which deletes it; the layout only places it.
QLabel* Line(QWidget* parent, const QString& name, const QString& text, const QColor& colour,
             const QFont& font) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setFont(font);
  // The palette is copied, changed in its text role alone and set back, so the label's other
  // colours stay as they were.
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

}  // namespace

// Qt::Dialog makes this a window of its own although it has a parent. CustomizeWindowHint turns
// off the default title bar hints, which leaves just those named here.
Form2::Form2(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("Form2"));
  // Closing deletes the object, so it must be created with new, and a plain pointer kept to it
  // would dangle afterwards; Form1 holds a QPointer, which turns null.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("About"));
  setFixedSize(Twips::toPx(5550), Twips::toPx(3960));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kNavy);
  setPalette(palette);
  setAutoFillBackground(true);

  auto* lines = new QVBoxLayout(this);
  lines->setContentsMargins(Twips::toPx(180), Twips::toPx(180), Twips::toPx(180),
                            Twips::toPx(180));
  lines->setSpacing(Twips::toPx(90));
  lines->addWidget(Line(this, QStringLiteral("Label1"),
                        QStringLiteral("The Corvelle tool set presents its tag tool:"), kWhite,
                        ApplicationFont()));
  lines->addWidget(Line(this, QStringLiteral("Label2"), QStringLiteral("Frondel 1.1"), kYellow,
                        ApplicationFont(14.0, true)));
  lines->addWidget(Line(this, QStringLiteral("Label3"), QString(), kWhite, ApplicationFont()));
  lines->addWidget(Line(this, QStringLiteral("Label4"),
                        QStringLiteral("Note: to be able to play MP3s, your MP3-Player must be "
                                       "registered to play MP3s. In other words: Files with "
                                       "extension '.mp3' have to be associated with your "
                                       "MP3-Player."),
                        kWhite, ApplicationFont()));
  // The stretch takes up the spare height, so the labels added after it sit at the bottom edge.
  lines->addStretch();
  lines->addWidget(Line(this, QStringLiteral("Label5"),
                        HomePageAddress(), kRed,
                        ApplicationFont()));
  lines->addWidget(Line(this, QStringLiteral("Label6"),
                        QStringLiteral("Questions and reports: the tool set's issue tracker"),
                        kRed, ApplicationFont()));
  CentreOnScreen(this);
}

}  // namespace corvelle::frondel
