// The look every window of the program is laid out for: one widget style and the window font.
#pragma once

namespace corvelle {

// The program's style (Fusion with narrow caption gaps) and the application font; call once after the QApplication is made, before
// any window. The places in twips were chosen for these metrics, so the desktop's own style
// must not change them.
void ApplyProgramLook();

}  // namespace corvelle
