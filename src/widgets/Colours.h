// The windows' colour helpers: the fixed list colours (yellow or white on navy) and coloured
// labels, boxes and buttons.
#pragma once

#include <QColor>

class QWidget;

namespace corvelle {

inline const QColor kNavy{0, 0, 128};
inline const QColor kYellow{255, 255, 0};
inline const QColor kWhite{255, 255, 255};

// Gives a list, drop-down list or text box navy as its ground and the text colour, whatever
// role the style paints it with (a closed drop-down list is painted as a button). A drop-down
// list's opened popup takes the same colours.
void PaintOnNavy(QWidget* widget, const QColor& text);

// Fills a label, check box or button with back and writes it in text; a disabled control keeps
// the style's greyed text. Does nothing for a null widget.
void SetColours(QWidget* widget, const QColor& back, const QColor& text);

// The same with the widget's text colour kept.
void SetBackColour(QWidget* widget, const QColor& back);

}  // namespace corvelle
