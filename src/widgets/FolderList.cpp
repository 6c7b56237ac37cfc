// The folder list.
#include "widgets/FolderList.h"

#include <QApplication>
#include <QDir>
#include <QStyle>
#include <QStyledItemDelegate>

#include "common/FileSpec.h"
#include "platform/Mounts.h"
#include "widgets/Drives.h"
#include "widgets/FolderListing.h"

namespace corvelle {
namespace {

// Draws a folder as the path down to it, one indented entry per level, with its subfolders one
// level deeper. After construction path_ changes in setPath() alone, which checks the folder,
// rebuilds through fill() and then emits Change; setDrive(), open() and refresh() go through it.
// fill() also files the folder with Drives and points the watch at it, and the watch leads back to
// refresh(). Each entry carries its full folder and its level in these two roles, so the shown
// name is not needed to find the folder.
constexpr int kFolderRole = Qt::UserRole;
constexpr int kLevelRole = Qt::UserRole + 1;
constexpr int kIndentPx = 8;

// Indents each entry by its level, as the tree of a path is drawn.
class IndentDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem indented(option);
    // An entry at level 2 starts 2 * 8 = 16 pixels further right.
    indented.rect.setLeft(option.rect.left() + kIndentPx * index.data(kLevelRole).toInt());
    QStyledItemDelegate::paint(painter, indented, index);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.rwidth() += kIndentPx * index.data(kLevelRole).toInt();
    return size;
  }
};

bool CanList(const QString& folder) {
  return QFileInfo(folder).isDir() && CanListFolder(QFile::encodeName(folder).toStdString());
}

// "/", "/home", "/home/u" for "/home/u".
QStringList FoldersDownTo(const QString& folder) {
  QStringList folders{QStringLiteral("/")};
  QString walked;
  for (const QString& part : folder.split(u'/', Qt::SkipEmptyParts)) {
    walked += u'/' + part;
    folders << walked;
  }
  return folders;
}

// section() would give an empty name for "/".
QString NameOf(const QString& folder) { return folder == u"/" ? folder : folder.section(u'/', -1); }

}  // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new IndentDelegate(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  connect(this, &QListWidget::itemActivated, this, &FolderList::open);
  connect(&watch_, &FolderWatch::changed, this, &FolderList::refresh);
  const QString working = NormalFolder(QDir::currentPath());
  path_ = CanList(working) ? working : QStringLiteral("/");
  fill(false);
}

bool FolderList::setPath(const QString& folder) {
  const QString normal = NormalFolder(folder);
  if (normal.isEmpty() || !CanList(normal)) return false;
  if (normal == path_) return true;
  path_ = normal;
  fill(false);
  // Emitted last, so a slot that reads path() or the rows sees the new folder.
  emit Change();
  return true;
}

bool FolderList::setDrive(const QString& drive) {
  Drives& drives = Drives::instance();
  // Checked first, without touching the disk: windows re-point their lists on timer ticks.
  if (drives.driveOf(path_) == drive) return true;
  if (!drives.isAccessible(drive)) return false;
  // currentFolder() may give the working folder without checking that it can be listed; the
  // drive's root, checked above, is then tried instead.
  if (setPath(drives.currentFolder(drive))) return true;
  return setPath(drive);
}

QString FolderList::folderAt(int row) const {
  const QListWidgetItem* entry = item(row);
  return entry != nullptr ? entry->data(kFolderRole).toString() : QString();
}

int FolderList::levelAt(int row) const {
  const QListWidgetItem* entry = item(row);
  return entry != nullptr ? entry->data(kLevelRole).toInt() : -1;
}

void FolderList::fill(bool keepHighlight) {
  Drives::instance().remember(path_);
  watch_.watch(path_);
  subfolders_ = ListSubfolders(path_);

  const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
  auto add = [this](const QString& folder, const QString& name, int level, const QIcon& icon) {
    // The parent argument appends the item, so the rows follow the order of the calls.
    auto* entry = new QListWidgetItem(icon, name, this);
    entry->setData(kFolderRole, folder);
    entry->setData(kLevelRole, level);
    entry->setToolTip(folder);
  };

  // Taken before clear() deletes the items, and kept as a folder because row numbers shift when
  // subfolders come or go.
  const QString highlighted = keepHighlight && currentItem() != nullptr
                                  ? currentItem()->data(kFolderRole).toString()
                                  : QString();
  clear();
  const QStringList down = FoldersDownTo(path_);
  for (int level = 0; level < down.size(); ++level)
    add(down[level], NameOf(down[level]), level, openIcon);
  // For "/home/u" down holds 3 folders, so this is row 2 and the subfolders follow from row 3, at
  // level 3.
  currentFolderRow_ = static_cast<int>(down.size()) - 1;
  for (const QString& name : subfolders_) {
    const QString child =
        QString::fromStdString(JoinFolderFile(path_.toStdString(), name.toStdString()));
    add(child, name, static_cast<int>(down.size()), closedIcon);
  }

  // Stays on the folder itself when nothing was highlighted or the highlighted subfolder is gone.
  int row = currentFolderRow_;
  for (int i = 0; i < count() && !highlighted.isEmpty(); ++i)
    if (folderAt(i) == highlighted) row = i;
  setCurrentRow(row);
  scrollToItem(item(currentFolderRow_), QAbstractItemView::PositionAtTop);
  if (row != currentFolderRow_) scrollToItem(item(row));
}

void FolderList::refresh() {
  if (!CanList(path_)) {
    QString parent = path_;
    // If "/home/u/a" is removed while "/home/u/a/b" is shown, this tries "/home/u/a" and then
    // "/home/u". The walk ends at "/" at the latest.
    while (parent != u"/" && !CanList(parent))
      parent = NormalFolder(parent + QStringLiteral("/.."));
    setPath(parent);
    return;
  }
  // The path is the same, so the entries are rebuilt without Change.
  if (ListSubfolders(path_) != subfolders_) fill(true);
}

void FolderList::open(QListWidgetItem* entry) {
  // When setPath() moves the list it deletes entry with the other items, so entry must not be used
  // afterwards.
  if (!setPath(entry->data(kFolderRole).toString())) QApplication::beep();
}

}  // namespace corvelle
