// Notice of changes to one folder's entries.
#include "widgets/FolderWatch.h"

#include <algorithm>

namespace corvelle {
namespace {

constexpr qint64 kSettleMs = 20;
// The pause after a signal is at least this many times what its receivers took.
constexpr qint64 kCostFactor = 10;
constexpr qint64 kLongestPauseMs = 2000;

}  // namespace

FolderWatch::FolderWatch(QObject* parent) : QObject(parent) {
  settle_.setSingleShot(true);
  settle_.setInterval(static_cast<int>(kSettleMs));
  connect(&settle_, &QTimer::timeout, this, &FolderWatch::settled);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FolderWatch::noticed);
}

void FolderWatch::watch(const QString& folder) {
  // A folder that was removed and made again must be added afresh, so the same name is
  // re-added too.
  if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
  folder_ = folder;
  if (!folder.isEmpty()) watcher_.addPath(folder);
}

void FolderWatch::noticed() {
  // The watcher drops a folder that was removed; watching it again catches its return.
  if (!watcher_.directories().contains(folder_)) watcher_.addPath(folder_);
  if (settle_.isActive()) return;
  qint64 wait = kSettleMs;
  if (sinceLast_.isValid()) {
    const qint64 due = std::min(kCostFactor * lastCostMs_, kLongestPauseMs);
    wait = std::max(wait, due - sinceLast_.elapsed());
  }
  settle_.start(static_cast<int>(wait));
}

void FolderWatch::settled() {
  QElapsedTimer cost;
  cost.start();
  emit changed();
  lastCostMs_ = cost.elapsed();
  sinceLast_.start();
}

}  // namespace corvelle
