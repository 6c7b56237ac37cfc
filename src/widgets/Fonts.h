// The fonts of the windows: the application font and the small Arial texts.
#pragma once

#include <QFont>

namespace corvelle {

// The family that stands in for Arial (same metrics).
inline constexpr const char* kArialFamily = "Liberation Sans";
inline constexpr double kApplicationPointSize = 8.0;

// The font every window starts from: a sans serif of about 8 pt, narrow enough that the
// captions fit the controls they were laid out for; other sizes for the larger captions.
QFont ApplicationFont(double pointSize = kApplicationPointSize, bool bold = false);

// Makes ApplicationFont() the application's font; call once after the QApplication is made.
void ApplyApplicationFont();

// An Arial text at the given size (6.75 pt, 8.25 pt).
QFont ArialFont(double pointSize);

}  // namespace corvelle
