// Plays the start effect on a real X display and prints how the X server holds the window that
// the effect draws on: "override-redirect 1" when no window manager may take it, 0 when one
// would frame and place it, -1 when no such window was seen.
#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

#include "corvelle/MainWindowEffect.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) {
    std::puts("no X11 display");
    return 2;
  }
  QWidget window;
  window.setGeometry(200, 150, 400, 300);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 2;

  int overrideRedirect = -1;
  // Runs on the effect's first pass of events, once its window is shown.
  QTimer::singleShot(0, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() != QLatin1String(corvelle::kEffectOverlayName) ||
          !widget->isVisible())
        continue;
      xcb_connection_t* connection = x11->connection();
      const xcb_get_window_attributes_cookie_t cookie =
          xcb_get_window_attributes(connection, static_cast<xcb_window_t>(widget->winId()));
      xcb_get_window_attributes_reply_t* reply =
          xcb_get_window_attributes_reply(connection, cookie, nullptr);
      if (reply != nullptr) overrideRedirect = reply->override_redirect;
      std::free(reply);
    }
  });
  corvelle::ExplodeWindow(&window, 500);
  std::printf("override-redirect %d\n", overrideRedirect);
  return 0;
}
