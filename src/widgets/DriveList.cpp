// The drive list.
#include "widgets/DriveList.h"

#include <QDir>
#include <QFile>
#include <QStyle>

#include "platform/Mounts.h"
#include "widgets/Dialogs.h"
#include "widgets/Drives.h"
#include "widgets/FolderList.h"

namespace corvelle {

// Offers the entries of Drives in a combo box and emits Change once a newly chosen drive is
// accepted. An index change, by the user or by setDrive(), arrives in selected(), which either
// refuses the drive through a message box or records it in previous_. quiet_ mutes selected()
// while the list refills or reselects itself. pointFolderList() moves a folder list to the drive,
// follow() moves the drive to a folder list.
DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::currentIndexChanged, this, &DriveList::selected);
  previous_ = Drives::instance().driveOf(QDir::currentPath());
  beforeChange_ = previous_;
  fill(previous_);
}

void DriveList::setDrive(const QString& path) {
  const QString drive = Drives::instance().driveOf(path);
  // Drives may have been reloaded since this box was filled, so a missing entry is looked for
  // again after a refill.
  if (findText(drive) < 0) reloadDrives();
  const int index = findText(drive);
  if (index < 0) return;
  // A folder that can be listed shows its drive, also when the drive's root cannot be listed
  // (a volume that grants passage to its folders only): the lists then agree without a box.
  shownFolder_ = CanListFolder(QFile::encodeName(path).toStdString()) ? path : QString();
  setCurrentIndex(index);
  // selected() runs inside setCurrentIndex(); left set, shownFolder_ would let a later choice skip
  // the root check.
  shownFolder_.clear();
}

void DriveList::refuseDrive(const QString& backTo) {
  const QString entry = drive();
  Dialogs::current().MessageBox(NotAccessibleText(entry), kNotAccessibleStyle,
                                NotAccessibleTitle(entry));
  selectQuietly(Drives::instance().driveOf(backTo));
}

bool DriveList::pointFolderList(FolderList* folders) {
  if (folders->setDrive(drive())) return true;
  // A failed setDrive() leaves the folder list where it was, so its path still names the drive to
  // return to.
  refuseDrive(folders->path());
  folders->setDrive(drive());
  return false;
}

void DriveList::follow(FolderList* folders) {
  connect(folders, &FolderList::Change, this, [this, folders] { setDrive(folders->path()); });
}

void DriveList::reloadDrives() {
  Drives::instance().reload();
  fill(drive());
}

QString DriveList::NotAccessibleTitle(const QString& entry) {
  return entry.endsWith(u'/') ? entry : entry + u'/';
}

QString DriveList::NotAccessibleText(const QString& entry) {
  return NotAccessibleTitle(entry) + QStringLiteral(" ist not accessible.");
}

void DriveList::showPopup() {
  reloadDrives();
  QComboBox::showPopup();
}

void DriveList::fill(const QString& selected) {
  // clear() and the first addItem() change the current index, which would otherwise reach
  // selected() as a choice.
  quiet_ = true;
  clear();
  const QIcon icon = style()->standardIcon(QStyle::SP_DriveHDIcon);
  QStringList entries = Drives::instance().entries();
  // A drive that went away stays listed while it is the selected one.
  if (!selected.isEmpty() && !entries.contains(selected)) entries << selected;
  for (const QString& entry : entries) addItem(icon, entry);
  setCurrentIndex(findText(selected));
  quiet_ = false;
}

void DriveList::selected(int index) {
  if (quiet_ || index < 0) return;
  const QString entry = itemText(index);
  if (entry == previous_) return;
  if (shownFolder_.isEmpty() && !Drives::instance().isAccessible(entry)) {
    refuseDrive(previous_);
    return;
  }
  // Both are set before Change, so a slot can call refuseDrive(previousDrive()), and a followed
  // folder list that moves in answer causes no second Change.
  beforeChange_ = previous_;
  previous_ = entry;
  emit Change();
}

void DriveList::selectQuietly(const QString& drive) {
  if (findText(drive) < 0) {
    fill(drive);
  } else {
    quiet_ = true;
    setCurrentIndex(findText(drive));
    quiet_ = false;
  }
  previous_ = drive;
}

}  // namespace corvelle
