// What the folder and file lists show of a folder.
#include "widgets/FolderListing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "platform/ProgramSearch.h"

namespace corvelle {
namespace {

// Reads a folder's subfolders or files from disk on each call and sorts them with ListOrderLess,
// so equal contents give equal lists, which refresh() in both list widgets relies on to skip a
// rebuild.
QStringList Sorted(QStringList names) {
  std::sort(names.begin(), names.end(), ListOrderLess);
  return names;
}

}  // namespace

QString NormalFolder(const QString& folder) {
  if (folder.isEmpty()) return {};
  // The path is cleaned as text, so "/home/u/.." becomes "/home" even when "/home/u" is gone, and
  // symbolic links are not resolved.
  return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

bool ListOrderLess(const QString& a, const QString& b) {
  const int folded = a.compare(b, Qt::CaseInsensitive);
  // Names that differ only in case are ordered by character code, "A" before "a", so their order
  // does not vary between readings.
  return folded != 0 ? folded < 0 : a < b;
}

QStringList ListSubfolders(const QString& folder) {
  return Sorted(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort));
}

QStringList ListFiles(const QString& folder, const FilePattern& pattern, ListedFiles listed) {
  QStringList names;
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files, QDir::NoSort)) {
    if (!pattern.matches(name)) continue;
    if (listed == ListedFiles::Executables &&
        !IsExecutableFile(QFile::encodeName(dir.filePath(name)).toStdString()))
      continue;
    names << name;
  }
  return Sorted(names);
}

}  // namespace corvelle
