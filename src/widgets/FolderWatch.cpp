// Notice of changes to one folder's entries.
#include "widgets/FolderWatch.h"

namespace corvelle {
namespace {

constexpr int kSettleMs = 20;

}  // namespace

FolderWatch::FolderWatch(QObject* parent) : QObject(parent) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &FolderWatch::changed);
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
  if (!settle_.isActive()) settle_.start();
}

}  // namespace corvelle
