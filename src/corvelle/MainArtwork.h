// The program's pictures, drawn at run time: its icon and the name sign of the About tab.
#pragma once

#include <QPixmap>

namespace corvelle {

// The 32 × 32 icon of the program and its windows.
QPixmap ProgramIcon();

// The name sign: 167 × 41 pixels, or 165 × 40 pressed.
QPixmap NameSign(bool pressed);

}  // namespace corvelle
