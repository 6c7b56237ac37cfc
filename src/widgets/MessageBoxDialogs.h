// Message boxes shown as modal QMessageBox windows.
#pragma once

#include "widgets/Dialogs.h"

class QMessageBox;

namespace corvelle {

class MessageBoxDialogs : public Dialogs {
 public:
  int MessageBox(const QString& text, int style, const QString& title) override;

  // Gives a box the text, title, icon and buttons of a style; the button set's first button is
  // the default, and Escape answers Cancel or No where the set has one, else its only button.
  static void Configure(QMessageBox& box, const QString& text, int style, const QString& title);
  // The MessageBoxAnswer of a button the box reports as clicked; Ok for none (closed by Escape
  // on a box whose only button is OK).
  static int AnswerOf(const QMessageBox& box);
};

}  // namespace corvelle
