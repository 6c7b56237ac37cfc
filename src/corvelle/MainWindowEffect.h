// The start and shutdown effect: rectangles that grow out of a window's centre or shrink into it.
#pragma once

#include <QRect>

class QWidget;

namespace corvelle {

// Step i of n over a window's rectangle: cx = W·i/n and cy = H·i/n, x = L + (W − cx)/2 and
// y = T + (H − cy)/2, each rounded half to even. Step n is the window's rectangle itself.
QRect EffectRectangle(const QRect& window, int step, int steps);

// Draws steps 1 to n (Explode) or n down to 1 (Implode) over the window's place on the screen,
// filled with the window's dark red and edged in black, each staying until the effect ends.
// The effect takes about 0.3 s whatever the step count: steps may be skipped, the last is
// always drawn. It draws nothing where windows cannot be placed on the screen (the offscreen
// platform, Wayland).
void ExplodeWindow(QWidget* window, int steps);
void ImplodeWindow(QWidget* window, int steps);

// The object name of the window the effect draws on, while the effect lasts: a frameless
// window above the others that takes no input and that no window manager handles.
inline constexpr const char* kEffectOverlayName = "EffectOverlay";

}  // namespace corvelle
