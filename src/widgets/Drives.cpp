// The drives of this run.
#include "widgets/Drives.h"

#include <QDir>
#include <QFile>

#include "platform/Mounts.h"

namespace corvelle {

// Keeps one table of drives, read from the mount source on first use and again by reload(), and
// the folder last shown on each drive. FolderList files the folders it shows with remember(), and
// currentFolder() gives them back when a list is pointed at that drive again.
Drives& Drives::instance() {
  static Drives drives;
  return drives;
}

Drives::Drives() { reload(); }

void Drives::setMountsSource(MountsSource source) {
  source_ = std::move(source);
  lastFolders_.clear();
  reload();
}

void Drives::reload() {
  drives_ = BrowsableDrives(source_ ? source_() : ReadSystemMounts());
}

QStringList Drives::entries() const {
  QStringList entries;
  for (const std::string& drive : drives_) entries << QFile::decodeName(drive.c_str());
  return entries;
}

QString Drives::driveOf(const QString& path) const {
  return QFile::decodeName(DriveOf(QFile::encodeName(path).toStdString(), drives_).c_str());
}

bool Drives::isAccessible(const QString& drive) const {
  return CanListFolder(QFile::encodeName(drive).toStdString());
}

QString Drives::currentFolder(const QString& drive) const {
  const QString last = lastFolders_.value(drive);
  // A reload may have changed which drive holds the remembered folder, so that is checked again
  // before the folder is used.
  if (!last.isEmpty() && driveOf(last) == drive &&
      CanListFolder(QFile::encodeName(last).toStdString()))
    return last;
  const QString working = QDir::currentPath();
  if (driveOf(working) == drive) return working;
  return drive;
}

void Drives::remember(const QString& folder) { lastFolders_.insert(driveOf(folder), folder); }

}  // namespace corvelle
