// Notice of changes to one folder's entries, from the file system's own change events.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QElapsedTimer>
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
  // being copied in, a run renaming its outputs) gives one signal. The pause before it grows
  // with what the last one cost its receivers (reading a folder of 10,000 files), so that a
  // folder changing without end is read again only now and then: about a tenth of the time.
  void changed();

 private:
  void noticed();
  void settled();

  QFileSystemWatcher watcher_;
  QTimer settle_;
  QString folder_;
  QElapsedTimer sinceLast_;  // since the last signal ended
  qint64 lastCostMs_ = 0;    // what the receivers of the last signal took
};

}  // namespace corvelle
