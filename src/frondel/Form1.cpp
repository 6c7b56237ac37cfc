// Frondel's main window: its controls, the load and unload, the browser, the tag editor, renaming.
// Before any Qt header: the renamer model has a member named like Qt's "slots" keyword.
#include "settings/FrondelSettings.h"
#include "tags/GenreTable.h"
#include "tags/Id3v1File.h"
#include "tags/Renamer.h"

#include "frondel/Form1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "common/FileSpec.h"
#include "frondel/Form2.h"
#include "platform/RenameNoReplace.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsLocation.h"
#include "widgets/CaptionedFrame.h"
#include "widgets/DriveList.h"
#include "widgets/FileList.h"
#include "widgets/FolderList.h"
#include "widgets/Fonts.h"
#include "widgets/Colours.h"
#include "widgets/Placing.h"
#include "widgets/QtText.h"
#include "widgets/QuietSet.h"
#include "widgets/TagTexts.h"
#include "widgets/RenamePreview.h"
#include "widgets/SlimArrow.h"
#include "widgets/Twips.h"
#include "widgets/WindowCentre.h"

#undef slots

namespace corvelle::frondel {
namespace {

const QString kCaption = QStringLiteral("Frondel 1.1");
const QString kAccessDenied = QStringLiteral("Access denied!");
// The area below the menu bar.
constexpr int kWidthTwips = 9165;
constexpr int kHeightTwips = 7500;
constexpr int kListHeightTwips = 315;

enum Box { kTitle, kArtist, kAlbum, kYear, kComment };

// A frame with a bold caption on its top border; the controls it holds keep the window's font.
CaptionedFrame* BoldFrame(QWidget* parent, const QString& name, const QString& caption, int left,
                          int top, int width, int height) {
  auto* frame = Inside(new CaptionedFrame(caption, parent), name, left, top, width, height);
  frame->setFont(ApplicationFont(kApplicationPointSize, true));
  return frame;
}

template <typename Widget>
Widget* WindowFont(Widget* widget) {
  widget->setFont(ApplicationFont());
  return widget;
}

// A label in the window's font (inside a bold frame), sized to its text.
QLabel* Label(QWidget* parent, const QString& name, const QString& caption, int left, int top) {
  QLabel* label = WindowFont(SizedLabel(parent, name, caption, left, top));
  SizeToText(label);
  return label;
}

// A drop-down list in yellow on dark blue with the slim arrow the narrow lists need.
QComboBox* YellowList(QWidget* parent, const QString& name, int left, int top, int width) {
  auto* list = WindowFont(Inside(new QComboBox(parent), name, left, top, width, kListHeightTwips));
  PaintOnNavy(list, kYellow);
  SetSlimArrow(list);
  return list;
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& caption, int left,
                    int top, int width, int height) {
  auto* button =
      WindowFont(Inside(new QPushButton(caption, parent), name, left, top, width, height));
  button->setEnabled(false);
  return button;
}

}  // namespace

Form1::Form1(ShellOpenPrograms programs, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      state_(std::make_unique<FrondelState>()),
      programs_(std::move(programs)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(kCaption);

  timer1_ = Named(new QTimer(this), QStringLiteral("Timer1"));
  timer1_->setInterval(kTimer1Ms);
  connect(timer1_, &QTimer::timeout, this, &Form1::Timer1_Timer);

  auto* area = Named(new QWidget(this), QStringLiteral("ClientArea"));
  area->setFixedSize(Twips::toPx(kWidthTwips), Twips::toPx(kHeightTwips));
  setCentralWidget(area);
  BuildBrowser(area);
  BuildConstructionSet(area);
  BuildEditor(area);
  BuildMenu();
  // A fixed single border: the window keeps its design size.
  setFixedSize(area->width(), area->height() + menuBar()->sizeHint().height());
}

Form1::~Form1() { delete about_.data(); }

void Form1::BuildBrowser(QWidget* area) {
  drive1_ = Inside(new DriveList(area), QStringLiteral("Drive1"), 0, 0, 5175, 315);
  PaintOnNavy(drive1_, kYellow);
  dir1_ = Inside(new FolderList(area), QStringLiteral("Dir1"), 0, 360, 5175, 1605);
  PaintOnNavy(dir1_, kWhite);
  file1_ = Inside(new FileList(area), QStringLiteral("File1"), 0, 4890, 9165, 2595);
  file1_->setPattern(QStringLiteral("*.mp3"));

  connect(drive1_, &DriveList::Change, this, &Form1::Drive1_Change);
  connect(dir1_, &FolderList::Change, this, &Form1::Dir1_Change);
  // Every path starts at "/", so the folder list can leave its drive; the drive list follows.
  drive1_->follow(dir1_);
  connect(file1_, &FileList::Click, this, &Form1::File1_Click);
}

void Form1::BuildConstructionSet(QWidget* area) {
  CaptionedFrame* frame3 = BoldFrame(area, QStringLiteral("Frame3"),
                                     QStringLiteral("Construction Set:"), 0, 1980, 5175, 2565);
  constexpr std::array<int, kRenameSlotCount> kSlotTops{330, 690, 1050, 1410, 1770, 2160};
  for (int k = 0; k < kRenameSlotCount; ++k) {
    const auto slot = static_cast<std::size_t>(k);
    combo2_[slot] = YellowList(frame3, QStringLiteral("Combo2_%1").arg(k), 120, kSlotTops[slot],
                               1095);
    for (std::string_view field : kRenameFieldNames) combo2_[slot]->addItem(ToQString(field));
    connect(combo2_[slot], &QComboBox::currentIndexChanged, this,
            [this, k](int position) { state_->renamePattern.SetField(k, position); });
    check1_[slot] = WindowFont(Inside(new QCheckBox(QStringLiteral("activate"), frame3),
                                      QStringLiteral("Check1_%1").arg(k), 1320, kSlotTops[slot],
                                      945, 285));
    connect(check1_[slot], &QCheckBox::toggled, this,
            [this, k](bool checked) { state_->renamePattern.SetActive(k, checked); });
  }

  CaptionedFrame* frame4 = BoldFrame(frame3, QStringLiteral("Frame4"),
                                     QStringLiteral("Separators:"), 2550, 420, 2505, 1905);
  // The labels stand left of their lists and wrap within the room up to them.
  const auto separatorList = [frame4](const char* labelName, const QString& caption,
                                      int labelTop, const char* listName, int listTop) {
    auto* label = WindowFont(Inside(new QLabel(caption, frame4), QString::fromLatin1(labelName),
                                    90, labelTop, 915, 2 * 195));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QComboBox* list = YellowList(frame4, QString::fromLatin1(listName), 1020, listTop, 1395);
    for (std::string_view text : kSeparatorListTexts) list->addItem(ToQString(text));
    return list;
  };
  combo3_ = separatorList("Label7", QStringLiteral("between Tags"), 450, "Combo3", 510);
  combo4_ = separatorList("Label8", QStringLiteral("in between every Tag"), 1260, "Combo4", 1320);
  connect(combo3_, &QComboBox::currentIndexChanged, this,
          [this](int position) { state_->renamePattern.SetBetweenTagsPosition(position); });
  connect(combo4_, &QComboBox::currentIndexChanged, this,
          [this](int position) { state_->renamePattern.SetInsideTagPosition(position); });

  text8_ = Inside(new QLineEdit(area), QStringLiteral("Text8"), 0, 4560, 5175, 315);
  text8_->setReadOnly(true);
  text8_->setFont(ArialFont(6.75));
}

void Form1::BuildEditor(QWidget* area) {
  CaptionedFrame* frame1 = BoldFrame(area, QStringLiteral("Frame1"),
                                     QStringLiteral("ID3 TAG Editor:"), 5190, 0, 3975, 3405);
  struct TagRow {
    const char* label;
    const char* caption;
    int labelLeft, labelTop;
    const char* box;
    int left, top, width;
  };
  const TagRow rows[] = {
      {"Label1", "Title:", 90, 330, "Text1", 930, 300, 2805},
      {"Label2", "Artist:", 90, 690, "Text2", 1110, 660, 2805},
      {"Label3", "Album Name:", 90, 1110, "Text3", 1110, 1080, 2805},
      {"Label4", "Year:", 90, 1650, "Text4", 660, 1620, 495},
      {"Label6", "Comment:", 90, 2220, "Text5", 1110, 2190, 2805},
  };
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    const TagRow& row = rows[i];
    Label(frame1, QString::fromLatin1(row.label), QString::fromLatin1(row.caption), row.labelLeft,
          row.labelTop);
    boxes_[i] = WindowFont(Inside(new QLineEdit(frame1), QString::fromLatin1(row.box), row.left,
                                  row.top, row.width, 285));
    PaintOnNavy(boxes_[i], kYellow);
  }
  Label(frame1, QStringLiteral("Label5"), QStringLiteral("Genre:"), 1530, 1650);
  combo1_ = YellowList(frame1, QStringLiteral("Combo1"), 2280, 1620, 1575);
  for (const Genre& genre : GenreTable::ForList(GenreListOrder::Frondel).Entries())
    combo1_->addItem(ToQString(genre.name), static_cast<int>(genre.code));
  ResetGenre();
  // The genre stands on the year's row, so the Tab key reaches it before the comment.
  setTabOrder(boxes_[kYear], combo1_);
  command2_ = Button(frame1, QStringLiteral("Command2"), QStringLiteral("Remo&ve TAG"), 120, 2850,
                     1215, 375);
  command1_ = Button(frame1, QStringLiteral("Command1"), QStringLiteral("&Add TAG"), 2220, 2850,
                     1635, 375);

  auto* frame2 = Inside(new QFrame(area), QStringLiteral("Frame2"), 5190, 3420, 3975, 1065);
  frame2->setFrameStyle(QFrame::Box | QFrame::Sunken);
  command3_ = Button(frame2, QStringLiteral("Command3"), QStringLiteral("Rename &selected MP3"),
                     900, 180, 2295, 345);
  command4_ = Button(frame2, QStringLiteral("Command4"), QStringLiteral("Rename a&ll MP3s"), 900,
                     690, 2295, 255);
  command5_ = Button(area, QStringLiteral("Command5"), QStringLiteral("&Play MP3"), 5220, 4560,
                     3945, 255);

  connect(command1_, &QPushButton::clicked, this, &Form1::Command1_Click);
  connect(command2_, &QPushButton::clicked, this, &Form1::Command2_Click);
  connect(command3_, &QPushButton::clicked, this, &Form1::Command3_Click);
  connect(command4_, &QPushButton::clicked, this, &Form1::Command4_Click);
  connect(command5_, &QPushButton::clicked, this, &Form1::Command5_Click);
}

void Form1::BuildMenu() {
  QMenu* menu = menuBar()->addMenu(QStringLiteral("&?"));
  menu->setObjectName(QStringLiteral("mnuHelp"));
  QAction* about = menu->addAction(QStringLiteral("&About"));
  about->setObjectName(QStringLiteral("mnuAbout"));
  connect(about, &QAction::triggered, this, &Form1::mnuAbout_Click);
}

void Form1::Form_Load() {
  if (loaded_) return;
  loaded_ = true;
  // 1.
  CentreOnScreen(this);
  // 2: the pattern and the separators; every list starts on its first entry.
  settingsPath_ = SettingsFilePath();
  RestoreFrondelSettings(SettingsFile::Load(settingsPath_), *state_);
  ShowPattern();
  // 3: the starting folder (Savepath, else the home folder) and its drive.
  const QString before = dir1_->path();
  dir1_->setPath(QString::fromStdString(state_->startFolder));
  // The list signals a change only when its path moved; the file list follows it regardless.
  if (dir1_->path() == before) Dir1_Change();
  drive1_->setDrive(dir1_->path());

  timer1_->start();
  show();
}

void Form1::ShowPattern() { corvelle::ShowPattern(state_->renamePattern, RenameControlsOf()); }

RenameControls Form1::RenameControlsOf() const {
  RenameControls controls;
  controls.fields = combo2_;
  controls.boxes = check1_;
  controls.betweenTags = combo3_;
  controls.insideTag = combo4_;
  controls.preview = text8_;
  return controls;
}

Form2* Form1::About() const { return about_.data(); }

void Form1::closeEvent(QCloseEvent* event) {
  // The unload never refuses and runs once, however the window is closed.
  if (loaded_ && !unloaded_) {
    unloaded_ = true;
    Form_Unload();
  }
  event->accept();
}

void Form1::Form_Unload() {
  // Only the renamer keys are written; the other keys of the file stay as they are.
  SettingsFile file = SettingsFile::Load(settingsPath_);
  SaveFrondelSettings(*state_, file);
  file.Save(settingsPath_);
  timer1_->stop();
  if (about_) about_->close();
}

void Form1::Drive1_Change() { drive1_->pointFolderList(dir1_); }

void Form1::Dir1_Change() {
  file1_->setPath(dir1_->path());
  SetButtonsEnabled(false);
}

void Form1::Timer1_Timer() {
  // One trap for the whole tick: an error ends the tick silently.
  try {
    // The same folder again leaves the list and its selection as they are.
    file1_->setPath(dir1_->path());
    ShowPreviewName(state_->renamePattern, RenameControlsOf());
  } catch (...) {
  }
}

QString Form1::FullPath(const QString& fileName) const {
  return QString::fromStdString(
      JoinFolderFile(file1_->path().toStdString(), fileName.toStdString()));
}

void Form1::SetButtonsEnabled(bool enabled) {
  for (QPushButton* button : {command1_, command2_, command3_, command4_, command5_})
    button->setEnabled(enabled);
}

void Form1::SetBoxesLocked(bool locked) {
  for (QLineEdit* box : boxes_) box->setReadOnly(locked);
}

void Form1::ResetGenre() { combo1_->setCurrentIndex(GenreTable::kResetPosition); }

void Form1::ShowUntagged(const QString& fileName) {
  boxes_[kTitle]->setText(fileName);
  for (Box box : {kArtist, kAlbum, kYear, kComment}) boxes_[box]->clear();
  ResetGenre();
}

void Form1::ShowTagText(const Id3v1Tag& tag) {
  const std::array<QString, 5> texts = TagTexts(tag);
  for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setText(texts[i]);
}

void Form1::ShowAccessDenied() {
  for (QPushButton* button : {command1_, command2_, command3_, command4_})
    button->setEnabled(false);
  for (Box box : {kTitle, kArtist, kAlbum, kYear}) boxes_[box]->clear();
  ResetGenre();
  boxes_[kComment]->setText(kAccessDenied);
}

void Form1::File1_Click() {
  const QStringList selected = file1_->selectedFileNames();
  // A click that took the last selection away leaves nothing for the buttons to act on.
  if (selected.isEmpty()) {
    SetButtonsEnabled(false);
    return;
  }
  SetButtonsEnabled(true);
  SetBoxesLocked(false);
  const bool several = selected.size() > 1;
  if (several) {
    command1_->setEnabled(false);
    command2_->setEnabled(false);
  }
  // With several files selected the last one read is what stays visible.
  for (const QString& name : selected) {
    const TagResult read = ReadTag(FullPath(name).toStdString());
    switch (read.outcome) {
      case TagOutcome::TagFound: {
        if (several) SetBoxesLocked(true);
        ShowTagText(read.tag);
        // A code outside the table leaves the list where it was.
        const int position = combo1_->findData(static_cast<int>(read.tag.genre));
        if (position >= 0) combo1_->setCurrentIndex(position);
        break;
      }
      case TagOutcome::NoTag:
        ShowUntagged(name);
        command2_->setEnabled(false);
        command3_->setEnabled(false);
        command4_->setEnabled(false);
        break;
      default:  // too short, or failed
        ShowAccessDenied();
        break;
    }
  }
}

void Form1::Command1_Click() {
  const QStringList selected = file1_->selectedFileNames();
  if (selected.isEmpty()) return;
  std::array<QString, 5> texts;
  for (std::size_t i = 0; i < boxes_.size(); ++i) texts[i] = boxes_[i]->text();
  const Id3v1Tag typed = TypedTag(texts, combo1_->currentData());
  const TagResult written =
      WriteTag(FullPath(selected.front()).toStdString(), typed, TagMode::Replace);
  if (written.outcome == TagOutcome::Written)
    ShowTagText(written.tag);  // the boxes show exactly what went into the file
  else if (written.outcome == TagOutcome::Failed)
    ShowAccessDenied();
  for (QPushButton* button : {command1_, command2_, command3_, command4_})
    button->setEnabled(true);
}

void Form1::Command2_Click() {
  const QStringList selected = file1_->selectedFileNames();
  if (selected.isEmpty()) return;
  const QString& name = selected.front();
  const TagResult removed = RemoveTag(FullPath(name).toStdString(), TagMode::Replace);
  if (removed.outcome == TagOutcome::Removed)
    ShowUntagged(name);
  else if (removed.outcome == TagOutcome::Failed)
    ShowAccessDenied();
  // A file under 128 bytes is left alone, the editor included.
  command2_->setEnabled(false);
  command1_->setEnabled(true);
  command3_->setEnabled(false);
  command4_->setEnabled(false);
  SetBoxesLocked(false);
}

void Form1::Command3_Click() { RenameFiles(file1_->selectedFileNames()); }

void Form1::Command4_Click() {
  QStringList names;
  names.reserve(file1_->count());
  for (int i = 0; i < file1_->count(); ++i) names << file1_->fileName(i);
  RenameFiles(names);
}

void Form1::RenameFiles(const QStringList& names) {
  // The list keeps its entries during the walk; it is read again once at the end. The walk
  // remembers each stem's next free suffix, so many equal tags cost no search of every name.
  RenameWalk walk;
  for (const QString& name : names) {
    const RenameByTagResult result = RenameByTag(FullPath(name).toStdString(),
                                                 state_->renamePattern, TagMode::Replace,
                                                 RenameNoReplace, &walk);
    if (result.outcome == RenameByTagOutcome::TooShort)
      ResetGenre();  // skipped without a word
    else if (result.outcome == RenameByTagOutcome::Failed)
      ShowAccessDenied();
    for (QPushButton* button : {command1_, command2_, command3_, command4_})
      button->setEnabled(false);
  }
  file1_->refresh();
}

void Form1::Command5_Click() {
  const QStringList selected = file1_->selectedFileNames();
  if (selected.isEmpty()) return;
  // No message either way: the result is not looked at.
  ShellOpen(FullPath(selected.front()).toStdString(), programs_);
}

void Form1::mnuAbout_Click() {
  if (!about_) about_ = new Form2(this);
  about_->show();
  about_->raise();
  about_->activateWindow();
}

}  // namespace corvelle::frondel
