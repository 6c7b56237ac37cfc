// Placing a window in the middle of its screen.
#pragma once

class QWidget;

namespace corvelle {

// Moves a window so that its frame's inner size sits centred on the screen it is on (the
// primary screen for a window not yet shown); nothing moves without a screen.
void CentreOnScreen(QWidget* window);

}  // namespace corvelle
