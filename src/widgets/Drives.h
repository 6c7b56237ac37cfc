// The drives of this run: the browsable mounts and the folder last shown on each.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace corvelle {

class Drives {
 public:
  // Yields a text in the format of /proc/self/mounts.
  using MountsSource = std::function<std::string()>;

  // One table for the whole program, as the drives and their folders are the system's.
  static Drives& instance();

  // Takes the mount table from another source from now on (an empty function: the system's)
  // and starts afresh: the table is read again and no folder is remembered.
  void setMountsSource(MountsSource source);
  // Reads the mount table again; remembered folders stay.
  void reload();

  QStringList entries() const;
  QString driveOf(const QString& path) const;
  // True when the drive's root can be listed.
  bool isAccessible(const QString& drive) const;

  // The folder a folder list shows when pointed at a drive: the last folder shown on it in this
  // run while it can still be listed, else the working folder if it lies on the drive, else
  // the drive's root.
  QString currentFolder(const QString& drive) const;
  // Notes a folder as the last one shown on its drive.
  void remember(const QString& folder);

 private:
  Drives();

  MountsSource source_;
  std::vector<std::string> drives_;
  QHash<QString, QString> lastFolders_;
};

}  // namespace corvelle
