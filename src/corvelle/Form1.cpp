// Corvelle's main window: its controls, the load and unload sequences, switches, timers, colours.
// Before any Qt header: the renamer model has a member named like Qt's "slots" keyword.
#include "settings/CorvelleSettings.h"

#include "corvelle/Form1.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>


#include "common/HomePage.h"
#include "corvelle/EncodingRunController.h"
#include "corvelle/Form2.h"
#include "corvelle/HomePageSign.h"
#include "corvelle/MainAboutText.h"
#include "corvelle/MainArtwork.h"
#include "corvelle/MainColors.h"
#include "corvelle/MainPictureBox.h"
#include "corvelle/MainTabControl.h"
#include "corvelle/MainWindowEffect.h"
#include "corvelle/Mp3Page.h"
#include "widgets/CaptionedFrame.h"
#include "widgets/Colours.h"
#include "corvelle/OptionPanelFrame.h"
#include "corvelle/OptionPanelWrappedButton.h"
#include "corvelle/OutputFolderFrame.h"
#include "corvelle/PlacedControl.h"
#include "corvelle/RenamePage.h"
#include "corvelle/RunProgressPanel.h"
#include "corvelle/SourcePage.h"
#include "corvelle/WavPreviewControls.h"
#include "corvelle/TagEditorBoxes.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsLocation.h"
#include "tags/GenreTable.h"
#include "widgets/Fonts.h"
#include "widgets/QuietSet.h"
#include "widgets/RenamePreview.h"
#include "widgets/QtText.h"
#include "widgets/Twips.h"
#include "widgets/WindowCentre.h"

namespace corvelle {
namespace {

const QString kCaption = QStringLiteral("Corvelle 0.99 Build 102");
constexpr int kWidthTwips = 5895;
constexpr int kHeightTwips = 4815;
constexpr int kPageHeightTwips = kHeightTwips - MainTabControl::kTabRowTwips;
// A list's design height; the drop-down lists of the tabs are all this tall.
constexpr int kListHeightTwips = 315;
// Check9's left edge with colour mode on and off.
constexpr int kCheck9LeftOn = 120;
constexpr int kCheck9LeftOff = 600;

constexpr std::string_view kTrue = "True";
// The largest number the Parallel_Jobs key holds (three digits).
constexpr int kMaxParallelJobs = 999;
constexpr int kEffectSteps = 500;

// A frame whose caption is bold while the controls it holds keep the window's font; drawn as
// every frame of the program is, its caption on the top border.
QGroupBox* BoldFrame(QWidget* parent, const QString& name, const QString& caption, int left,
                     int top, int width, int height) {
  auto* frame = OnPage(new CaptionedFrame(caption, parent), name, left, top, width, height);
  frame->setFont(ApplicationFont(kApplicationPointSize, true));
  // A frame is opaque: the page's gradient does not show through it.
  frame->setAutoFillBackground(true);
  return frame;
}

void KeepWindowFont(QWidget* widget) { widget->setFont(ApplicationFont()); }

QComboBox* DropDownList(QWidget* parent, const QString& name, int left, int top, int width) {
  auto* list = Inside(new QComboBox(parent), name, left, top, width, kListHeightTwips);
  list->setEditable(false);
  return list;
}

QLineEdit* LockedBox(QLineEdit* box) {
  box->setReadOnly(true);
  return box;
}

}  // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      state_(std::make_unique<CorvelleState>()) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(kCaption);
  setWindowIcon(QIcon(ProgramIcon()));
  // A fixed single border: the window keeps its design size.
  setFixedSize(Twips::toPx(kWidthTwips), Twips::toPx(kHeightTwips));

  // The timers first: the pages' controls start and stop Timer1.
  timer1_ = Named(new QTimer(this), QStringLiteral("Timer1"));
  timer1_->setInterval(kTimer1Ms);
  connect(timer1_, &QTimer::timeout, this, &Form1::Timer1_Timer);
  timer2_ = Named(new QTimer(this), QStringLiteral("Timer2"));
  timer2_->setInterval(kTimer2Ms);
  connect(timer2_, &QTimer::timeout, this, &Form1::Timer2_Timer);

  sstab1_ = Named(new MainTabControl(this), QStringLiteral("SSTab1"));
  setGeometryTwips(sstab1_, 0, 0, kWidthTwips, kHeightTwips);
  sstab1_->setAutoFillBackground(true);
  const char* const pictureNames[] = {"Picture4", "Picture5", "Picture6", "Picture7"};
  for (std::size_t i = 0; i < pagePictures_.size(); ++i)
    pagePictures_[i] = Named(new PictureBox, QString::fromLatin1(pictureNames[i]));

  BuildSourcePage();
  BuildEncodePage();
  BuildMp3Page();
  BuildRenamePage();
  sstab1_->addTab(pagePictures_[0], QStringLiteral("&wAV Source"));
  sstab1_->addTab(pagePictures_[1], QStringLiteral("Enc&ode"));
  sstab1_->addTab(pagePictures_[2], QStringLiteral("&MP3 File(s)"));
  sstab1_->addTab(pagePictures_[3], QStringLiteral("R&ename"));
  BuildAboutPage();
  BindSwitches();
  // The MP3 and Rename tabs answer the events of the controls built above.
  mp3Page_ = new Mp3Page(*state_, this);
  renamePage_ = new RenamePage(*state_, *mp3Page_, this);
  encodingRun_ = new EncodingRunController(
      *this, *state_, [this] { return sourcePage_->EncodingList(); }, this);
  connect(command5_, &QPushButton::clicked, encodingRun_,
          &EncodingRunController::Command5_Click);
  connect(encodingRun_, &EncodingRunController::sourceKeptAs, sourcePage_, &SourcePage::RenameEntry);
  // Queued: the close runs once the run's handler has returned.
  connect(
      encodingRun_, &EncodingRunController::runFinished, this,
      [this] {
        if (closeAfterRun_) close();
      },
      Qt::QueuedConnection);

  timer2_->start();
}

Form1::~Form1() {
  // The chooser and the pages' controls work on the state, which goes with the members: they
  // go first.
  delete chooser_.data();
  delete encodingRun_;
  delete renamePage_;
  delete mp3Page_;
  delete sstab1_;
}

void Form1::BuildSourcePage() {
  PictureBox* page = pagePictures_[0];
  sourcePage_ = new SourcePage(*state_, page, page);
  connect(sourcePage_, &SourcePage::encodingListChanged, this, &Form1::EncodingListChanged);
  connect(sourcePage_, &SourcePage::changeEncoderRequested, this, [this] { Command4_Click(1); });
  preview_ = new WavPreviewControls(*page, *sourcePage_, this);
  connect(sourcePage_, &SourcePage::previewStopRequested, preview_,
          &WavPreviewControls::StopPreview);
  sourcePage_->SetPreviewAvailable(true);
}

void Form1::BuildEncodePage() {
  PictureBox* page = pagePictures_[1];
  // The picture box's own label first: the page's controls lie above it.
  label7_0_ = SizedLabel(page, QStringLiteral("Label7_0"), QStringLiteral("Selected Encoder ="),
                         120, 3720);
  SetColours(label7_0_, kDarkBlue, kWhite);

  frame1_ = new OutputFolderFrame(*state_, page);
  connect(frame1_, &OutputFolderFrame::timer1StopRequested, this, [this] { timer1_->stop(); });
  connect(frame1_, &OutputFolderFrame::timer1StartRequested, this, [this] { timer1_->start(); });

  frame2_ = new OptionPanelFrame(state_->optionPanel, page);
  PlaceOnPage(frame2_, 120, 2400, 5655, 1575);
  // A run's progress covers the option panel while the run has it disabled.
  PlaceOnPage(new RunProgressPanel(page), 120, 2400, 5655, 1575);

  text1_ = OnPage(LockedBox(new QLineEdit(page)), QStringLiteral("Text1"), 1680, 4080, 1695, 285);
  PaintOnNavy(text1_, kYellow);
  // The chooser's encoder buttons change the name through the panel's model.
  connect(frame2_, &OptionPanelFrame::modelChanged, this,
          [this] { text1_->setText(ToQString(state_->optionPanel.EncoderName())); });
  auto* command4 = OnPage(new QPushButton(QStringLiteral("&Change Encoder"), page),
                          QStringLiteral("Command4_0"), 4320, 4080, 1455, 255);
  connect(command4, &QPushButton::clicked, this, [this] { Command4_Click(0); });
  check7_ = OnPage(new WrappedCheckBox(QStringLiteral("&Run minimized"), page),
                   QStringLiteral("Check7"), 120, 4440, 1335, 255);
  SetColours(check7_, kBlue, kWhite);
  // The caption needs a few pixels more than its design width in this font; the room to its
  // right is free up to "&Start encoding".
  check7_->resize(qMax(check7_->width(), check7_->sizeHint().width()), check7_->height());
  command5_ = OnPage(new QPushButton(QStringLiteral("&Start encoding"), page),
                     QStringLiteral("Command5"), 1920, 4440, 2055, 255);
  command5_->setFont(ApplicationFont(kApplicationPointSize, true));
}

void Form1::BuildMp3Page() {
  PictureBox* page = pagePictures_[2];
  OnPage(new QListWidget(page), QStringLiteral("List2"), 120, 480, 5655, 1230);
  OnPage(new QPushButton(QStringLiteral("&Clear List"), page), QStringLiteral("Command10"), 240,
         1800, 1215, 255);
  OnPage(new QPushButton(QStringLiteral("&Play MP3"), page), QStringLiteral("Command11"), 3240,
         1800, 2415, 255)
      ->setEnabled(false);

  QGroupBox* frame4 = BoldFrame(page, QStringLiteral("Frame4"), QStringLiteral("ID3 TAG Editor:"),
                                120, 2280, 5655, 2415);
  struct TagRow {
    const char* label;
    const char* caption;
    int labelLeft, labelTop;
    TagEditorBoxes::Box box;
    int left, top, width;
  };
  const TagRow rows[] = {
      {"Label1", "Title:", 120, 360, TagEditorBoxes::kTitle, 1920, 360, 3135},
      {"Label2", "Artist:", 360, 660, TagEditorBoxes::kArtist, 2160, 630, 3135},
      {"Label3", "Album Name:", 600, 930, TagEditorBoxes::kAlbum, 2400, 900, 3135},
      {"Label4", "Year:", 600, 1260, TagEditorBoxes::kYear, 1920, 1210, 615},
      {"Label6", "Comment:", 360, 1590, TagEditorBoxes::kComment, 2160, 1560, 3135},
  };
  for (const TagRow& row : rows) {
    QLabel* label = SizedLabel(frame4, QString::fromLatin1(row.label),
                               QString::fromLatin1(row.caption), row.labelLeft, row.labelTop);
    KeepWindowFont(label);
    label->adjustSize();
    KeepWindowFont(Inside(LockedBox(new QLineEdit(frame4)), TagEditorBoxes::Name(row.box),
                          row.left, row.top, row.width, 285));
  }
  QLabel* label5 = SizedLabel(frame4, QStringLiteral("Label5"), QStringLiteral("Genre:"), 3240,
                              1260);
  KeepWindowFont(label5);
  label5->adjustSize();
  combo2_ = DropDownList(frame4, QStringLiteral("Combo2"), 3960, 1210, 1575);
  KeepWindowFont(combo2_);
  for (const Genre& genre : GenreTable::ForList(GenreListOrder::Corvelle).Entries())
    combo2_->addItem(ToQString(genre.name), static_cast<int>(genre.code));
  connect(combo2_, &QComboBox::currentIndexChanged, this, &Form1::Combo2_Click);

  check8_ = Inside(new WrappedCheckBox(
                       QStringLiteral("&Lock ID3 Items of last clicked tagged mp3"), frame4),
                   QStringLiteral("Check8"), 120, 1860, 1935, 495);
  KeepWindowFont(check8_);
  KeepWindowFont(Inside(new QPushButton(QStringLiteral("&Remove TAG"), frame4),
                        QStringLiteral("Command6"), 2160, 2040, 1215, 255));
  KeepWindowFont(Inside(new QPushButton(QStringLiteral("&Add TAG"), frame4),
                        QStringLiteral("Command7"), 3720, 2040, 1815, 255));
}

void Form1::BuildRenamePage() {
  PictureBox* page = pagePictures_[3];
  OnPage(new QListWidget(page), QStringLiteral("List3"), 120, 480, 5655, 1230);

  QGroupBox* frame10 = BoldFrame(page, QStringLiteral("Frame10"),
                                 QStringLiteral("Construction Set:"), 120, 1800, 2655, 2415);
  for (int k = 0; k < kRenameSlotCount; ++k) {
    const auto slot = static_cast<std::size_t>(k);
    combo8_[slot] = DropDownList(frame10, QStringLiteral("Combo8_%1").arg(k), 120, 240 + 360 * k,
                                 1215);
    KeepWindowFont(combo8_[slot]);
    PaintOnNavy(combo8_[slot], kYellow);
    for (std::string_view field : kRenameFieldNames) combo8_[slot]->addItem(ToQString(field));
    connect(combo8_[slot], &QComboBox::currentIndexChanged, this,
            [this, k](int position) { Combo8_Click(k, position); });
    check4_[slot] = Inside(new QCheckBox(QStringLiteral("activate"), frame10),
                           QStringLiteral("Check4_%1").arg(k), 1560, 240 + 360 * k, 975, 255);
    KeepWindowFont(check4_[slot]);
    connect(check4_[slot], &QCheckBox::toggled, this,
            [this, k](bool checked) { Check4_Click(k, checked); });
  }

  QGroupBox* frame12 = BoldFrame(page, QStringLiteral("Frame12"), QStringLiteral("Separator:"),
                                 2940, 1800, 2715, 1395);
  // The two labels stand left of their lists and wrap within the room up to them.
  const auto separatorList = [this, frame12](const char* labelName, const QString& caption,
                                             int labelTop, const char* listName, int listTop) {
    auto* label = Inside(new QLabel(caption, frame12), QString::fromLatin1(labelName), 90,
                         labelTop, 975, 2 * 195);
    KeepWindowFont(label);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QComboBox* list = DropDownList(frame12, QString::fromLatin1(listName), 1080, listTop, 1575);
    KeepWindowFont(list);
    PaintOnNavy(list, kYellow);
    for (std::string_view text : kSeparatorListTexts) list->addItem(ToQString(text), list->count());
    return list;
  };
  combo9_ = separatorList("Label11", QStringLiteral("between Tags"), 270, "Combo9", 360);
  combo10_ = separatorList("Label14", QStringLiteral("in between every Tag"), 840, "Combo10", 900);
  connect(combo9_, &QComboBox::currentIndexChanged, this, &Form1::Combo9_Click);
  connect(combo10_, &QComboBox::currentIndexChanged, this, &Form1::Combo10_Click);

  auto* frame11 = OnPage(new QFrame(page), QStringLiteral("Frame11"), 2970, 3270, 2685, 945);
  frame11->setFrameStyle(QFrame::Box | QFrame::Sunken);
  frame11->setAutoFillBackground(true);
  OnPage(new QPushButton(QStringLiteral("&Rename MP3"), page), QStringLiteral("Command12"), 3510,
         3510, 1575, 255)
      ->setEnabled(false);
  OnPage(new QPushButton(QStringLiteral("Rename &all MP3s"), page), QStringLiteral("Command13"),
         3510, 3870, 1575, 255)
      ->setEnabled(false);
  auto* text8 =
      OnPage(LockedBox(new QLineEdit(page)), QStringLiteral("Text8"), 120, 4440, 5655, 285);
  text8->setFont(ArialFont(6.75));
}

void Form1::BuildAboutPage() {
  auto* page = Named(new QWidget, QStringLiteral("AboutPage"));
  page->setAutoFillBackground(true);
  sstab1_->addTab(page, QStringLiteral("A&bout"));
  picture1_ = OnPage(new PictureBox(page), QStringLiteral("Picture1"), 120, 360, 5655, 4335);
  picture1_->SetInvertedDrawing(true);
  picture1_->SetPicture(ProgramIcon());

  check9_ = Inside(new WrappedCheckBox(QStringLiteral("Color Mode"), picture1_),
                   QStringLiteral("Check9"), kCheck9LeftOff, 120, 735, 615);
  SetBackColour(check9_, kYellow);
  auto* picture2 =
      Inside(new PictureBox(picture1_), QStringLiteral("Picture2"), 1440, 120, 2535, 615);
  picture2->SetPicture(NameSign(false));
  auto* picture3 =
      Inside(new PictureBox(picture1_), QStringLiteral("Picture3"), 1440, 120, 2535, 615);
  picture3->SetPicture(NameSign(true));
  picture3->hide();
  new HomePageSign(*picture2, *picture3, {}, this);
  check5_ = Inside(new WrappedCheckBox(QStringLiteral("enable Effects on Startup / Shutdown"),
                                       picture1_),
                   QStringLiteral("Check5"), 4200, 120, 1335, 615);
  SetBackColour(check5_, kYellow);

  // The about text scrolls; its last lines make room for the parallel encoding switch below it.
  auto* text7 =
      Inside(new QPlainTextEdit(picture1_), QStringLiteral("Text7"), 120, 840, 5415, 3015);
  text7->setReadOnly(true);
  text7->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text7->setPlainText(AboutText(QString::fromStdString(
      HomePagePath(QCoreApplication::applicationDirPath().toStdString()).string())));

  // How many encoders a run starts at once; 0 is one per processing unit.
  label15_ = SizedLabel(picture1_, QStringLiteral("Label15"),
                        QStringLiteral("Encoders at once:"), 120, 3960);
  SetBackColour(label15_, kYellow);
  spin1_ = Inside(new QSpinBox(picture1_), QStringLiteral("Spin1"), 1560, 3915, 1335, 285);
  spin1_->setRange(0, kMaxParallelJobs);
  spin1_->setSpecialValueText(QStringLiteral("every core"));
  connect(spin1_, &QSpinBox::valueChanged, this, &Form1::Spin1_Change);
}

// Each switch box follows its switch, whoever changes it: a click, or the settings restore.
void Form1::BindSwitches() {
  const auto bind = [](SwitchBox& box, QCheckBox* widget) {
    box.onClick = [widget](bool checked) { SetQuietly(widget, checked); };
  };
  bind(state_->EffectsOnStartShutdown, check5_);
  bind(state_->RunMinimized, check7_);
  bind(state_->LockId3Items, check8_);
  state_->ColorMode.onClick = [this](bool checked) {
    SetQuietly(check9_, checked);
    ApplyColorMode(checked);
  };
  connect(check5_, &QCheckBox::toggled, this, &Form1::Check5_Click);
  connect(check7_, &QCheckBox::toggled, this, &Form1::Check7_Click);
  connect(check8_, &QCheckBox::toggled, this, &Form1::Check8_Click);
  connect(check9_, &QCheckBox::toggled, this, &Form1::Check9_Click);
}

void Form1::Form_Load() {
  if (loaded_) return;
  loaded_ = true;
  CorvelleState& state = *state_;

  // 1-4: tabs, the subbands list, the tag editor, the first tab.
  for (int tab : {kEncodeTab, kMp3Tab, kRenameTab}) sstab1_->setTabEnabled(tab, false);
  state.optionPanel.SetCombo5Enabled(false);
  const TagEditorBoxes tagBoxes(this);
  tagBoxes.SetReadOnly(true);
  for (QLineEdit* box : tagBoxes) box->clear();
  sstab1_->setCurrentIndex(kSourceTab);
  // 5.
  CentreOnScreen(this);
  // 6: every field list and both separator lists on their first entry.
  for (int k = 0; k < kRenameSlotCount; ++k) state.renamePattern.SetField(k, 0);
  state.renamePattern.SetBetweenTagsPosition(0);
  state.renamePattern.SetInsideTagPosition(0);
  ShowPatternAndGenre();

  // The restore reads every key in the key table's order and runs the controls' handlers as it
  // goes; the window's steps that follow a key then act on what it restored. The panel is laid
  // out now for the name held before any read (the DWAV2MP3 arrangement, whose list work is
  // none); the restore re-arranges it when it reads another name, before it reads the bitrates.
  frame2_->Arrange();
  settingsPath_ = SettingsFilePath();
  RestoreCorvelleSettings(SettingsFile::Load(settingsPath_), state);

  // 7: the first-run start when no encoder executable is where the settings say.
  firstRun_ = !EncoderFileExists(state.EncoderPath);
  if (firstRun_) ShowChooser();
  // 8, 9: the folder lists, whose change handlers take the folders from the lists.
  sourcePage_->ShowSourceFolder();
  frame1_->ShowOutputFolder();
  // 10.
  timer1_->start(kTimer1Ms);
  // 12.
  text1_->setText(ToQString(state.optionPanel.EncoderName()));
  // 13: the renamer and the genre list show what the restore chose.
  ShowPatternAndGenre();
  {
    const QSignalBlocker quiet(spin1_);
    spin1_->setValue(state.ParallelJobs);
  }
  // 14: colour mode once every box has its state.
  if (state.ColorMode.Text() == kTrue) {
    pagePictures_[0]->PaintGradient(kBlueRgb, kRedRgb);
    ApplyColorMode(true);
  } else {
    ApplyColorMode(false);
  }
  // 15: no start effect when the chooser had to be shown.
  if (!firstRun_ && state.EffectsOnStartShutdown.Text() == kTrue)
    ExplodeWindow(this, kEffectSteps);

  if (windowState() & Qt::WindowMinimized)
    showMinimized();
  else
    show();
}

void Form1::ShowPatternAndGenre() {
  RenameControls controls;
  controls.fields = combo8_;
  controls.boxes = check4_;
  controls.betweenTags = combo9_;
  controls.insideTag = combo10_;
  ShowPattern(state_->renamePattern, controls);
  if (state_->genrePosition >= 0) SetQuietly(combo2_, state_->genrePosition);
}

void Form1::ShowChooser() {
  if (isVisible())
    showMinimized();
  else
    setWindowState(windowState() | Qt::WindowMinimized);
  if (chooser_) {
    chooser_->raise();
    chooser_->activateWindow();
    return;
  }
  chooser_ = new Form2(state_->optionPanel, state_->EncoderPath);
  connect(chooser_, &Form2::confirmed, this, [this] {
    showNormal();
    activateWindow();
  });
  chooser_->show();
}

Form2* Form1::Chooser() const { return chooser_.data(); }

void Form1::Command4_Click(int /*index*/) { ShowChooser(); }

// The window's own dark red, painted rather than set in the palette, which every control would
// inherit.
void Form1::paintEvent(QPaintEvent* /*event*/) { QPainter(this).fillRect(rect(), kDarkRed); }

void Form1::closeEvent(QCloseEvent* event) {
  // During a run the encoders end first and what they finished is delivered; the run's end
  // closes the window again, and the unload follows then.
  if (encodingRun_ != nullptr && encodingRun_->Running()) {
    closeAfterRun_ = true;
    encodingRun_->StopRun(false);
    event->ignore();
    return;
  }
  // The unload never refuses and runs once, however the window is closed.
  if (loaded_ && !unloaded_) {
    unloaded_ = true;
    Form_Unload();
  }
  event->accept();
}

void Form1::Form_Unload() {
  // 1: every key, written into the file as it is now and saved once.
  SettingsFile file = SettingsFile::Load(settingsPath_);
  SaveCorvelleSettings(*state_, file);
  file.Save(settingsPath_);
  // 2.
  preview_->StopPreview();
  // 3.
  timer1_->stop();
  timer2_->stop();
  // 4.
  if (state_->EffectsOnStartShutdown.Text() == kTrue) ImplodeWindow(this, kEffectSteps);
  // 5.
  UnloadAllForms(QString());
}

void Form1::EncodingListChanged(int count) {
  if (count > 0) {
    sstab1_->setTabEnabled(kEncodeTab, true);
  } else {
    for (int tab : {kEncodeTab, kMp3Tab, kRenameTab}) sstab1_->setTabEnabled(tab, false);
  }
}

void Form1::Check5_Click(bool checked) { state_->EffectsOnStartShutdown.SetChecked(checked); }
void Form1::Check7_Click(bool checked) { state_->RunMinimized.SetChecked(checked); }
void Form1::Check8_Click(bool checked) { state_->LockId3Items.SetChecked(checked); }
void Form1::Check9_Click(bool checked) { state_->ColorMode.SetChecked(checked); }
void Form1::Spin1_Change(int value) { state_->ParallelJobs = value; }

void Form1::Combo8_Click(int index, int position) {
  state_->renamePattern.SetField(index, position);
}

void Form1::Check4_Click(int index, bool checked) {
  state_->renamePattern.SetActive(index, checked);
}

void Form1::Combo9_Click(int position) { state_->renamePattern.SetBetweenTagsPosition(position); }
void Form1::Combo10_Click(int position) { state_->renamePattern.SetInsideTagPosition(position); }
void Form1::Combo2_Click(int position) { state_->genrePosition = position; }

void Form1::Timer1_Timer() {
  // One trap for the whole tick: an error ends the tick silently.
  try {
    if (frame1_->Timer1Tick()) renamePage_->ShowPreviewName();
  } catch (...) {
  }
}

void Form1::Timer2_Timer() {
  preview_->Timer2_Timer();
  emit Timer2Ticked();
}

void Form1::ApplyColorMode(bool on) {
  const QPalette system = QApplication::palette();
  const QColor face = system.color(QPalette::Active, QPalette::Button);
  const QColor faceText = system.color(QPalette::Active, QPalette::ButtonText);
  const auto named = [this](const char* name) {
    return findChild<QWidget*>(QString::fromLatin1(name));
  };
  if (on) {
    picture1_->PaintGradient(kBlueRgb, kRedRgb);
    SetBackColour(check9_, kYellow);
    check9_->move(Twips::toPx(kCheck9LeftOn), check9_->y());
    SetBackColour(check5_, kYellow);
    SetBackColour(label15_, kYellow);
    pagePictures_[0]->PaintGradient(kBlueRgb, kRedRgb);
    for (std::size_t i = 1; i < pagePictures_.size(); ++i)
      pagePictures_[i]->PaintGradient(kRedRgb, kBlueRgb);
    SetColours(named("Check6"), kPurple, kWhite);
    SetColours(named("Label12"), kDarkBlue, kWhite);
    SetColours(named("Label10"), kPurple, kWhite);
    SetColours(named("Label13"), kDarkRed, kWhite);
    SetColours(label7_0_, kDarkBlue, kWhite);
    SetColours(check7_, kBlue, kWhite);
  } else {
    picture1_->SetBackColor(face);
    SetBackColour(check9_, face);
    check9_->move(Twips::toPx(kCheck9LeftOff), check9_->y());
    SetBackColour(check5_, face);
    SetBackColour(label15_, face);
    for (PictureBox* picture : pagePictures_) picture->SetBackColor(face);
    for (const char* name : {"Check6", "Label12", "Label10", "Label13"})
      SetColours(named(name), face, faceText);
    SetColours(label7_0_, face, faceText);
    SetColours(check7_, face, faceText);
  }
}

void UnloadAllForms(const QString& /*sFormName*/) {
  // Closing one window may delete another; the guarded list skips those.
  QList<QPointer<QWidget>> windows;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Window || type == Qt::Dialog) windows.append(window);
  }
  for (const QPointer<QWidget>& window : windows)
    if (window) window->close();
}

}  // namespace corvelle
