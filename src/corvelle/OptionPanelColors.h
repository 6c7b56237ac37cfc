// The fixed list colours of the option panel and the chooser: yellow or white text on navy.
#pragma once

#include <QColor>

class QWidget;

namespace corvelle {

inline const QColor kNavy{0, 0, 128};
inline const QColor kYellow{255, 255, 0};
inline const QColor kWhite{255, 255, 255};

// Gives a list, drop-down list or text box navy as its ground and the text colour, whatever
// role the style paints it with (a closed drop-down list is painted as a button).
void PaintOnNavy(QWidget* widget, const QColor& text);

}  // namespace corvelle
