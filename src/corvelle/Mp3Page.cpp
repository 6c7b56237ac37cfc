// The MP3 tab's handlers: reading, adding and removing tags, playing a file, clearing the lists.
// Before any Qt header: the renamer model has a member named like Qt's "slots" keyword.
#include "settings/CorvelleSettings.h"

#include "corvelle/Mp3Page.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "common/FileSpec.h"
#include "corvelle/FindControl.h"
#include "widgets/ListClick.h"
#include "widgets/QtText.h"
#include "corvelle/MainTabControl.h"
#include "corvelle/Mp3Lists.h"
#include "corvelle/TagEditorBoxes.h"
#include "tags/GenreTable.h"
#include "tags/Id3v1File.h"
#include "widgets/Dialogs.h"
#include "widgets/TagTexts.h"

#undef slots

namespace corvelle {
namespace {

using Box = TagEditorBoxes::Box;
using enum TagEditorBoxes::Box;

// Keeps the tag boxes, the genre list and the buttons in step with the entry selected in List2 and
// with the outcome of the last operation on its file. Selecting an entry reads its tag and sets
// which buttons apply; Command7 writes the typed values, Command6 removes the tag, and Command11
// opens the file. Each of these takes the path afresh from List2 and does nothing when no entry is
// selected. Command10 needs no selection: it empties both lists and leads back to the encode tab.
const QString kTitleCaption = QStringLiteral("Corvelle");
const QString kAccessDenied = QStringLiteral("Access denied!");
// Qt shows a line break as "\n"; a lone carriage return would not break the line here.
const QString kNoPlayerText = QStringLiteral(
    "Your MP3 Player is not associated with the .mp3 File Extension!\n"
    "\n"
    "1. Click on O.K. to open your MP3 Folder.\n"
    "2. Double click on any MP3 File and choose the Location to your MP3 Player.\n"
    "\n"
    "If no MP3 Player is installed, a free one can be installed from your system's software "
    "collection.");

// Climbs the parent chain because a page of a QTabWidget is not its direct child: a stacked widget
// lies between them. The nearest tab control wins; without one the result is null.
QTabWidget* TabControlHolding(QWidget* widget) {
  for (QWidget* parent = widget->parentWidget(); parent != nullptr;
       parent = parent->parentWidget()) {
    if (auto* tabs = qobject_cast<QTabWidget*>(parent)) return tabs;
  }
  return nullptr;
}

}  // namespace

// root becomes the QObject parent, so this page is deleted along with it. list2_ must be found
// before lists_ is built, as Mp3Lists receives that pointer.
Mp3Page::Mp3Page(CorvelleState& state, QWidget* root, ShellOpenPrograms programs)
    : QObject(root), state_(state), programs_(std::move(programs)) {
  list2_ = FindControl<QListWidget>(root, QStringLiteral("List2"));
  lists_ = std::make_unique<Mp3Lists>(list2_, FindControl<QListWidget>(root, QStringLiteral("List3")));
  boxes_ = TagEditorBoxes(root);
  combo2_ = FindControl<QComboBox>(root, QStringLiteral("Combo2"));
  command6_ = FindControl<QPushButton>(root, QStringLiteral("Command6"));
  command7_ = FindControl<QPushButton>(root, QStringLiteral("Command7"));
  command10_ = FindControl<QPushButton>(root, QStringLiteral("Command10"));
  command11_ = FindControl<QPushButton>(root, QStringLiteral("Command11"));

  connect(new ListClick(list2_), &ListClick::Click, this, &Mp3Page::List2_Click);
  connect(command7_, &QPushButton::clicked, this, &Mp3Page::Command7_Click);
  connect(command6_, &QPushButton::clicked, this, &Mp3Page::Command6_Click);
  connect(command10_, &QPushButton::clicked, this, &Mp3Page::Command10_Click);
  connect(command11_, &QPushButton::clicked, this, &Mp3Page::Command11_Click);
}

// Defined here, where Mp3Lists is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
Mp3Page::~Mp3Page() = default;

// The setting is text and the match is exact: anything but "True", an empty text included, counts
// as unlocked.
bool Mp3Page::Locked() const { return state_.LockId3Items.Text() == "True"; }

// An empty result stands for "nothing selected", which the handlers test before they touch a file.
QString Mp3Page::SelectedPath() const {
  const int row = SelectedRow(list2_);
  return row >= 0 ? list2_->item(row)->text() : QString();
}

void Mp3Page::ResetGenre() { combo2_->setCurrentIndex(GenreTable::kResetPosition); }

// The title box takes the file's name; without the lock the other values go too.
void Mp3Page::ShowFileNameAsTitle(const QString& path) {
  std::string folder;
  std::string fileName;
  dufile_SplitFileSpec(path.toStdString(), folder, fileName);
  boxes_[kTitle]->setText(ToQString(fileName));
  // With the lock on, genre, year, artist, album and comment stay as they are, so the same values
  // can be added to one file after another while the title changes.
  if (Locked()) return;
  ResetGenre();
  for (Box box : {kYear, kArtist, kAlbum, kComment}) boxes_[box]->clear();
}

void Mp3Page::ShowTagText(const Id3v1Tag& tag) {
  // texts is indexed by the Box value, so the order in which TagTexts returns its five texts must
  // match the enumerators. The order of the loop below does not matter.
  const std::array<QString, 5> texts = TagTexts(tag);
  for (Box box : {kTitle, kArtist, kAlbum, kYear, kComment}) boxes_[box]->setText(texts[box]);
}

void Mp3Page::ShowAccessDenied() {
  command6_->setEnabled(false);
  command7_->setEnabled(false);
  for (Box box : {kTitle, kYear, kArtist, kAlbum}) boxes_[box]->clear();
  ResetGenre();
  boxes_[kComment]->setText(kAccessDenied);
}

void Mp3Page::List2_Click() {
  const QString path = SelectedPath();
  if (path.isEmpty()) return;
  // Both buttons start enabled and the boxes writable; each case then switches off what does not
  // apply. Without a tag Command7 stays on, with a tag Command6 stays on, and after a failure
  // neither does.
  command7_->setEnabled(true);
  command6_->setEnabled(true);
  boxes_.SetReadOnly(false);

  const TagResult read = ReadTag(path.toStdString());
  switch (read.outcome) {
    case TagOutcome::NoTag:
      command11_->setEnabled(true);
      ShowFileNameAsTitle(path);
      boxes_[kTitle]->setFocus();
      boxes_[kTitle]->selectAll();
      command6_->setEnabled(false);
      break;
    case TagOutcome::TagFound: {
      command11_->setEnabled(true);
      boxes_.SetReadOnly(true);
      command7_->setEnabled(false);
      ShowTagText(read.tag);
      // A code outside the table leaves the list where it was.
      const int position = combo2_->findData(static_cast<int>(read.tag.genre));
      if (position >= 0) combo2_->setCurrentIndex(position);
      break;
    }
    default:  // failed, or too short, which counts as failed here
      ShowAccessDenied();
      command11_->setEnabled(false);
      break;
  }
}

void Mp3Page::Command7_Click() {
  const QString path = SelectedPath();
  if (path.isEmpty()) return;
  // The texts go in by position, as title, artist, album, year, comment, and the genre is the code
  // stored with the selected entry, not its row.
  const Id3v1Tag typed = TypedTag({boxes_[kTitle]->text(), boxes_[kArtist]->text(),
                                    boxes_[kAlbum]->text(), boxes_[kYear]->text(),
                                    boxes_[kComment]->text()},
                                   combo2_->currentData());
  const TagResult written = WriteTag(path.toStdString(), typed, TagMode::RefuseIfTagged);
  if (written.outcome == TagOutcome::Failed) {
    ShowAccessDenied();
  } else {
    // The boxes show exactly what went into the file.
    ShowTagText(written.tag);
  }
  command7_->setEnabled(false);
  command6_->setEnabled(true);
  boxes_.SetReadOnly(true);
}

void Mp3Page::Command6_Click() {
  const QString path = SelectedPath();
  if (path.isEmpty()) return;
  // Removed is the one outcome treated as success; every other one shows the access message. After
  // success the boxes look as they do when an untagged file is selected.
  if (RemoveTag(path.toStdString(), TagMode::RefuseIfTagged).outcome == TagOutcome::Removed)
    ShowFileNameAsTitle(path);
  else
    ShowAccessDenied();
  command7_->setEnabled(true);
  command6_->setEnabled(false);
  boxes_.SetReadOnly(false);
}

void Mp3Page::Command10_Click() {
  if (QTabWidget* sstab1 = TabControlHolding(list2_)) {
    // The encode tab is selected before the other two are disabled, because Qt moves to another
    // tab by itself when the current one is disabled.
    sstab1->setCurrentIndex(kEncodeTab);
    sstab1->setTabEnabled(kMp3Tab, false);
    sstab1->setTabEnabled(kRenameTab, false);
  }
  boxes_.SetReadOnly(true);
  // Empties the boxes without asking for the lock; the genre list keeps its position.
  for (QLineEdit* box : boxes_) box->clear();
  // Clearing raises no signal, so List2_Click does not run and the boxes and Command11 have to be
  // reset here.
  lists_->Clear();
  command11_->setEnabled(false);
}

void Mp3Page::Command11_Click() {
  const QString path = SelectedPath();
  if (path.isEmpty()) return;
  const int result = ShellOpen(path.toStdString(), programs_);
  // Two results get a message; any other ends the handler silently.
  if (result == kShellOpenFileNotFound) {
    Dialogs::current().MessageBox(QStringLiteral("The File ") + path +
                                      QStringLiteral(" was not found!"),
                                  MessageBoxStyle::OkOnly, kTitleCaption);
  } else if (result == kShellOpenNoAssociation) {
    Dialogs::current().MessageBox(kNoPlayerText, MessageBoxStyle::OkOnly, kTitleCaption);
    // The folder opens so that the user can pick a player for the .mp3 files there.
    std::string folder;
    std::string fileName;
    dufile_SplitFileSpec(path.toStdString(), folder, fileName);
    // The result is not looked at, so a folder that fails to open brings no second message.
    ShellOpen(folder.empty() ? std::string("/") : folder, programs_);  // empty: the root
  }
}

}  // namespace corvelle
