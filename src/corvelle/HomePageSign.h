// The name sign of the About tab: pressed for half a second, then the home page opens.
#pragma once

#include <QObject>
#include <QString>

#include "platform/ShellOpen.h"

class QWidget;

namespace corvelle {

class PictureBox;

// Picture2 is the sign, Picture3 its pressed twin at the same place (hidden).
class HomePageSign : public QObject {
  Q_OBJECT

 public:
  // The page is found from the program's own folder (HomePagePath); programs are the desktop
  // tools that open it.
  HomePageSign(PictureBox& picture2, PictureBox& picture3, ShellOpenPrograms programs = {},
               QObject* parent = nullptr);

  // Hides Picture2 and shows Picture3 for 500 ms, shows Picture2 again and asks the shell to
  // open the page; "Your Browser is not associated with the .htm File Extension!" when no
  // program is associated with it. Any other result shows nothing.
  void Picture2_Click();

 private:
  PictureBox& picture2_;
  PictureBox& picture3_;
  ShellOpenPrograms programs_;
};

}  // namespace corvelle
