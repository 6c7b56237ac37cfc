// Notice of changes to one folder's entries, from the file system's own change events.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace corvelle {

class FolderWatch : public QObject {
  Q_OBJECT

 public:
  explicit FolderWatch(QObject* parent = nullptr);

  // Watches this folder from now on instead of the previous one.
  void watch(const QString& folder);

 signals:
  // The folder's entries changed, or the folder itself went away. A burst of changes (a file
  // being copied in, a run renaming its outputs) gives one signal.
  void changed();

 private:
  void noticed();

  QFileSystemWatcher watcher_;
  QTimer settle_;
  QString folder_;
};

}  // namespace corvelle
