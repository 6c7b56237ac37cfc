// The file list.
#include "widgets/FileList.h"

#include <QDir>
#include <QFileInfo>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>

#include "widgets/FolderListing.h"
#include "widgets/ListClick.h"

namespace corvelle {

// Shows the sorted names that ListFiles() gives for path_, pattern_ and listed_, and rebuilds the
// entries in fill(). A new path, pattern or kind of file drops the selection. A report from the
// watch leads to refresh(), which compares the names with names_ first and, if they differ,
// carries selection, focus and scroll position over by name. Click is relayed from ListClick, and
// fill() holds it back during its own changes.
FileList::FileList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setUniformItemSizes(true);
  connect(new ListClick(this), &ListClick::Click, this, &FileList::Click);
  connect(&watch_, &FolderWatch::changed, this, &FileList::refresh);
  path_ = NormalFolder(QDir::currentPath());
  watch_.watch(path_);
  fill(ListFiles(path_, pattern_, listed_), false);
}

bool FileList::setPath(const QString& folder) {
  const QString normal = NormalFolder(folder);
  // Only being a folder is checked here, not whether it can be read; an unreadable one shows no
  // entries.
  if (normal.isEmpty() || !QFileInfo(normal).isDir()) return false;
  if (normal == path_) return true;
  path_ = normal;
  watch_.watch(path_);
  fill(ListFiles(path_, pattern_, listed_), false);
  return true;
}

void FileList::setPattern(const QString& pattern) {
  // The texts are compared as given, so "*.WAV" after "*.wav" lists again, with the same matches.
  if (pattern == pattern_.text()) return;
  pattern_ = FilePattern(pattern);
  fill(ListFiles(path_, pattern_, listed_), false);
}

void FileList::setExecutablesOnly(bool executablesOnly) {
  const ListedFiles listed = executablesOnly ? ListedFiles::Executables : ListedFiles::All;
  if (listed == listed_) return;
  listed_ = listed;
  fill(ListFiles(path_, pattern_, listed_), false);
}

void FileList::refresh() {
  const QStringList names = ListFiles(path_, pattern_, listed_);
  // Both lists are sorted the same way, so an unchanged folder compares equal and its entries stay
  // untouched.
  if (names != names_) fill(names, true);
}

QString FileList::fileName(int index) const {
  const QListWidgetItem* entry = item(index);
  return entry != nullptr ? entry->text() : QString();
}

QString FileList::fileName() const { return fileName(listIndex()); }

void FileList::setListIndex(int index) { setCurrentRow(index); }

bool FileList::isSelected(int index) const {
  const QListWidgetItem* entry = item(index);
  return entry != nullptr && entry->isSelected();
}

void FileList::setSelected(int index, bool selected) {
  if (QListWidgetItem* entry = item(index)) entry->setSelected(selected);
}

int FileList::selectedCount() const { return static_cast<int>(selectedItems().size()); }

QStringList FileList::selectedFileNames() const {
  // Walks the rows because selectedItems() promises no list order.
  QStringList names;
  for (int i = 0; i < count(); ++i)
    if (item(i)->isSelected()) names << item(i)->text();
  return names;
}

void FileList::fill(const QStringList& names, bool keepSelection) {
  // The list's own changes are no Click.
  const QSignalBlocker quiet(this);
  // These three are read before clear(), which deletes the items and with them the selection and
  // the focus.
  const QStringList selected = keepSelection ? selectedFileNames() : QStringList();
  const QString focused = keepSelection ? fileName() : QString();
  const int scrolled = verticalScrollBar()->value();

  clear();
  names_ = names;
  addItems(names);
  const QSet<QString> keep(selected.begin(), selected.end());
  for (int i = 0; i < count(); ++i) {
    if (keep.contains(item(i)->text())) item(i)->setSelected(true);
    // setCurrentRow() would select this entry alone; NoUpdate moves the focus and leaves the
    // restored selection as it is.
    if (!focused.isEmpty() && item(i)->text() == focused)
      selectionModel()->setCurrentIndex(model()->index(i, 0), QItemSelectionModel::NoUpdate);
  }
  if (keepSelection) verticalScrollBar()->setValue(scrolled);
}

}  // namespace corvelle
