// The file list: the files of one folder that match a pattern, several selectable at once.
#pragma once

#include <QListWidget>
#include <QString>
#include <QStringList>

#include "widgets/FilePattern.h"
#include "widgets/FolderListing.h"
#include "widgets/FolderWatch.h"

namespace corvelle {

class FileList : public QListWidget {
  Q_OBJECT

 public:
  // Starts in the working folder with the pattern "*"; extended selection (shift and control
  // clicks).
  explicit FileList(QWidget* parent = nullptr);

  QString path() const { return path_; }
  // Shows the files of a folder. Pointing the list at the folder it already shows leaves the
  // entries and the selection as they are. False, and nothing changes, for a path that is no
  // folder.
  bool setPath(const QString& folder);

  QString pattern() const { return pattern_.text(); }
  // Lists the folder again under a new pattern ("*.wav", "l3e*", "none.none", "*.mp3;*.mp2").
  void setPattern(const QString& pattern);

  // Lists only the files this user may run (the chooser's executables), or every file again.
  void setExecutablesOnly(bool executablesOnly);

  // Reads the folder again now; the files still there keep their selection.
  void refresh();

  QString fileName(int index) const;
  // The name at listIndex(); empty when there is none.
  QString fileName() const;
  // The entry with the focus; -1 when there is none.
  int listIndex() const { return currentRow(); }
  // Moves the focus to an entry and selects it alone, as a click does.
  void setListIndex(int index);

  bool isSelected(int index) const;
  void setSelected(int index, bool selected);
  int selectedCount() const;
  // The selected names in list order.
  QStringList selectedFileNames() const;

 signals:
  // A click on an entry, a keyboard move of the selection or a selection change from code;
  // not emitted when the list itself changes (new path, pattern or folder contents).
  void Click();

 private:
  void fill(const QStringList& names, bool keepSelection);

  QString path_;
  FilePattern pattern_;
  ListedFiles listed_ = ListedFiles::All;
  QStringList names_;
  FolderWatch watch_;
};

}  // namespace corvelle
