// Placing a window in the middle of its screen.
#include "widgets/WindowCentre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace corvelle {

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->geometry();
  window->move(area.left() + (area.width() - window->width()) / 2,
               area.top() + (area.height() - window->height()) / 2);
}

}  // namespace corvelle
