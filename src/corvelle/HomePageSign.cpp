// The name sign's press and the shell open of the home page.
#include "corvelle/HomePageSign.h"

#include <QCoreApplication>

#include <utility>

#include "common/HomePage.h"
#include "corvelle/MainPictureBox.h"
#include "widgets/Dialogs.h"
#include "widgets/PauseMs.h"

namespace corvelle {
namespace {

// A click runs one slot from start to end: the sign gives way to its pressed twin, the slot waits,
// the sign returns, and only then is the page opened. The page's path is worked out anew at each
// click.
constexpr int kPressedMs = 500;

}  // namespace

HomePageSign::HomePageSign(PictureBox& picture2, PictureBox& picture3, ShellOpenPrograms programs,
                           QObject* parent)
    : QObject(parent), picture2_(picture2), picture3_(picture3), programs_(std::move(programs)) {
  // The slot uses both boxes through references, so they must outlive this object.
  connect(&picture2_, &PictureBox::Click, this, &HomePageSign::Picture2_Click);
}

void HomePageSign::Picture2_Click() {
  picture2_.hide();
  picture3_.show();
  PauseMs(kPressedMs);
  // The sign is back to normal before the shell is asked, so the message box never appears beside
  // a pressed sign.
  picture2_.show();
  picture3_.hide();

  const std::filesystem::path page =
      HomePagePath(QCoreApplication::applicationDirPath().toStdString());
  if (ShellOpen(page.string(), programs_) == kShellOpenNoAssociation) {
    Dialogs::current().MessageBox(
        QStringLiteral("Your Browser is not associated with the .htm File Extension!"),
        MessageBoxStyle::OkOnly, QStringLiteral("Corvelle"));
  }
}

}  // namespace corvelle
