// The start and shutdown effect: rectangles that grow out of a window's centre or shrink into it.
#include "corvelle/MainWindowEffect.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QThread>
#include <QWidget>

#include <vector>

#include "corvelle/MainColors.h"
#include "corvelle/MainGradient.h"

namespace corvelle {
namespace {

constexpr qint64 kEffectMs = 300;
constexpr int kFramePauseMs = 10;

// A frameless window above all others over the rectangles drawn so far. They are nested, so
// the window is their bounding rectangle and needs no see-through parts (which a desktop
// without compositing would show black). It bypasses the window manager, which would otherwise
// give it a title bar and a place of its own choosing.
class EffectOverlay : public QWidget {
 public:
  EffectOverlay()
      : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint |
                             Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput |
                             Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
  }

  void Add(const QRect& screenRect) {
    rects_.push_back(screenRect);
    bounds_ = bounds_.united(screenRect);
    setGeometry(bounds_);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(kDarkRed);
    // A rectangle from (x, y) to (x + cx, y + cy) covers cx × cy pixels, its edge included.
    for (const QRect& rect : rects_)
      painter.drawRect(rect.translated(-bounds_.topLeft()).adjusted(0, 0, -1, -1));
  }

 private:
  std::vector<QRect> rects_;
  QRect bounds_;
};

bool CanDrawOnScreen() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("xcb") || platform == QLatin1String("windows") ||
         platform == QLatin1String("cocoa");
}

void PlayEffect(QWidget* window, int steps, bool outward) {
  if (window == nullptr || steps < 1 || !CanDrawOnScreen()) return;
  // Before the first show the frame is not known yet; the window's own rectangle stands in.
  const QRect area = window->isVisible() ? window->frameGeometry() : window->geometry();
  EffectOverlay overlay;
  overlay.setObjectName(kEffectOverlayName);
  QElapsedTimer clock;
  clock.start();
  int drawn = 0;
  while (drawn < steps) {
    const qint64 elapsed = clock.elapsed();
    const int due = elapsed >= kEffectMs ? steps
                                         : static_cast<int>((elapsed * steps) / kEffectMs) + 1;
    for (; drawn < due && drawn < steps; ++drawn) {
      const int step = outward ? drawn + 1 : steps - drawn;
      overlay.Add(EffectRectangle(area, step, steps));
    }
    if (!overlay.isVisible()) overlay.show();
    overlay.repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (drawn < steps) QThread::msleep(kFramePauseMs);
  }
}

}  // namespace

QRect EffectRectangle(const QRect& window, int step, int steps) {
  const double w = window.width();
  const double h = window.height();
  const int cx = RoundHalfEven(w * step / steps);
  const int cy = RoundHalfEven(h * step / steps);
  const int x = window.left() + RoundHalfEven((w - cx) / 2);
  const int y = window.top() + RoundHalfEven((h - cy) / 2);
  return QRect(x, y, cx, cy);
}

void ExplodeWindow(QWidget* window, int steps) { PlayEffect(window, steps, true); }
void ImplodeWindow(QWidget* window, int steps) { PlayEffect(window, steps, false); }

}  // namespace corvelle
