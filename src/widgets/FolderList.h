// The folder list: the path from the root down to the current folder, then its subfolders.
#pragma once

#include <QListWidget>
#include <QString>

#include "widgets/FolderWatch.h"

namespace corvelle {

class FolderList : public QListWidget {
  Q_OBJECT

 public:
  // Starts in the working folder.
  explicit FolderList(QWidget* parent = nullptr);

  QString path() const { return path_; }

  // Shows a folder. False, and nothing changes, when it cannot be listed. Change is emitted
  // when the path really changes.
  bool setPath(const QString& folder);

  // Points the list at a drive: a list already showing a folder of that drive keeps it,
  // otherwise it shows the drive's current folder (Drives::currentFolder). False, and nothing
  // changes, when the drive's root cannot be listed.
  bool setDrive(const QString& drive);

  // The folder an entry stands for, and how deep it is indented (0 for "/").
  QString folderAt(int row) const;
  int levelAt(int row) const;
  // The row of the current folder; the rows above it are its parents, those below it its
  // subfolders.
  int currentFolderRow() const { return currentFolderRow_; }

 signals:
  // The path changed: by a user opening an entry (double-click or Enter), by code, or because
  // the folder shown went away and the list moved to the nearest parent that is left.
  void Change();

 private:
  // Rebuilds the entries; a refresh keeps the entry the user had moved to, a new path
  // highlights the folder itself.
  void fill(bool keepHighlight);
  void refresh();
  void open(QListWidgetItem* item);

  QString path_;
  QStringList subfolders_;
  int currentFolderRow_ = 0;
  FolderWatch watch_;
};

}  // namespace corvelle
