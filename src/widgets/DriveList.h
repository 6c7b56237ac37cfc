// The drive list: the mounted file systems a user can browse, shown as their paths.
#pragma once

#include <QComboBox>
#include <QString>

namespace corvelle {

class FolderList;

class DriveList : public QComboBox {
  Q_OBJECT

 public:
  // Holds the entries of Drives and starts on the drive of the working folder.
  explicit DriveList(QWidget* parent = nullptr);

  // The selected entry ("/", "/home", "/media/usb").
  QString drive() const { return currentText(); }

  // Selects the drive that holds a path (a drive entry is its own drive); it runs as a user's
  // choice would: Change when the drive really changes, the refusal below when its root
  // cannot be listed, unless the path is a folder that can: a folder list that shows it shows
  // a folder of that drive.
  void setDrive(const QString& path);

  // Refuses the selected entry: the "ist not accessible." box (OK and Cancel, critical icon)
  // through Dialogs::current(), then back to the drive that holds backTo, without Change.
  // A choice whose root cannot be listed is refused this way on its own, back to the previous
  // drive; a window calls it for the other failures of its drive change, with
  // previousDrive() when its folder list has already moved.
  void refuseDrive(const QString& backTo);

  // The drive change of a window: points the folder list at the selected drive, and when the
  // list cannot show it, refuses the drive (back to the list's folder) and points the list at
  // the drive left selected. True when the list moved to the chosen drive.
  bool pointFolderList(FolderList* folders);

  // The drive that was selected before the last Change.
  QString previousDrive() const { return beforeChange_; }

  // Keeps the list on the drive of the folder a folder list shows, as the user moves it onto
  // another drive; each such move is a change of drive like any other.
  void follow(FolderList* folders);

  // Reads the mount table again; the selected drive stays selected.
  void reloadDrives();

  // The entry with one trailing "/" ("/media/usb/"), and the box's text.
  static QString NotAccessibleTitle(const QString& entry);
  static QString NotAccessibleText(const QString& entry);
  static constexpr int kNotAccessibleStyle = 17;

 signals:
  // The drive changed, by the user or by code, to one whose root can be listed.
  void Change();

 protected:
  // Volumes mounted since the last look show up when the list is opened.
  void showPopup() override;

 private:
  void fill(const QString& selected);
  void selected(int index);
  void selectQuietly(const QString& drive);

  QString previous_;
  QString shownFolder_;  // during setDrive: a listable folder on the drive it selects
  QString beforeChange_;
  bool quiet_ = false;
};

}  // namespace corvelle
