// The about text of the main window's About tab.
#pragma once

#include <QString>

namespace corvelle {

// Lines end in "\n"; the text opens with the program line and a line of 64 dashes and ends
// with where the home page lies.
QString AboutText(const QString& homePage);

}  // namespace corvelle
