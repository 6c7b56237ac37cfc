// PauseMs on a nested event loop and a monotonic clock.
#include "widgets/PauseMs.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace corvelle {

bool PauseMs(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) {
    QEventLoop loop;
    bool woken = false;
    QTimer::singleShot(static_cast<int>(ms - clock.elapsed()), Qt::PreciseTimer, &loop, [&] {
      woken = true;
      loop.quit();
    });
    loop.exec();
    if (!woken) return false;
  }
  return true;
}

}  // namespace corvelle
