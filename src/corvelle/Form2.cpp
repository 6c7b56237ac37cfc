// The encoder chooser Form2.
#include "corvelle/Form2.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

#include "common/FileSpec.h"
#include "encoders/BundledEncoders.h"
#include "platform/ProgramLocation.h"
#include "widgets/Colours.h"
#include "corvelle/OptionPanelWrappedButton.h"
#include "widgets/CaptionedFrame.h"
#include "widgets/DriveList.h"
#include "widgets/FileList.h"
#include "widgets/FolderList.h"
#include "widgets/Fonts.h"
#include "widgets/QtText.h"
#include "widgets/Twips.h"
#include "widgets/WindowCentre.h"

namespace corvelle {
namespace {



}  // namespace

bool EncoderFileExists(const std::string& encoderPath) {
  std::error_code error;
  return !encoderPath.empty() && std::filesystem::is_regular_file(encoderPath, error);
}

Form2::Form2(OptionPanelModel& model, std::string& encoderPath, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      model_(model),
      encoderPath_(encoderPath) {
  setObjectName(QStringLiteral("Form2"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Path to Encoder"));
  // The controls fill 5055 × 4695 twips edge to edge, so that is the inner size.
  setFixedSize(Twips::toPx(5055), Twips::toPx(4695));

  drive1_ = new DriveList(this);
  drive1_->setObjectName(QStringLiteral("Drive1"));
  PaintOnNavy(drive1_, kYellow);
  setGeometryTwips(drive1_, 0, 0, 5055, 315);

  dir1_ = new FolderList(this);
  dir1_->setObjectName(QStringLiteral("Dir1"));
  PaintOnNavy(dir1_, kWhite);
  setGeometryTwips(dir1_, 0, 360, 5055, 2280);

  file1_ = new FileList(this);
  file1_->setObjectName(QStringLiteral("File1"));
  file1_->setSelectionMode(QAbstractItemView::SingleSelection);  // one executable
  file1_->setExecutablesOnly(true);  // a file that matches but cannot be run is no encoder
  file1_->setPattern(QStringLiteral("none.none"));  // nothing until an encoder is chosen
  PaintOnNavy(file1_, kYellow);
  setGeometryTwips(file1_, 0, 2640, 5055, 255);

  label1_ = new QLabel(QStringLiteral("Click on the Filename to enable the OK - Button."), this);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label1_->setFont(ArialFont(8.25));
  setGeometryTwips(label1_, 120, 2880, 4815, 255);

  frame1_ = new CaptionedFrame(QStringLiteral("Choose Encoder"), this);
  frame1_->setObjectName(QStringLiteral("Frame1"));
  setGeometryTwips(frame1_, 0, 3240, 5055, 1215);
  QRadioButton* l3enc = AddEncoderButton("Option1", QStringLiteral("&Fraunhofer L3ENC"), 120, 240,
                                         2175);
  QRadioButton* codec = AddEncoderButton(
      "Option2", QStringLiteral("Fraunhofer &Layer III 32-bit Codec"), 120, 840, 2775);
  codec->setEnabled(false);  // shown for information only
  QRadioButton* tompg = AddEncoderButton("Option3", QStringLiteral("&Xing TOMPG"), 3120, 240, 1335);
  QRadioButton* dwav2mp3 =
      AddEncoderButton("Option4", QStringLiteral("&Denial DWAV2MP3"), 3120, 540, 1815);
  QRadioButton* bladeEnc = AddEncoderButton("Option5", QStringLiteral("BladeEnc"), 3120, 840, 1845);

  command1_ = new QPushButton(QStringLiteral("&OK"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setFont(ApplicationFont(9.75));
  command1_->setEnabled(false);
  setGeometryTwips(command1_, 0, 4440, 5055, 255);

  const auto choose = [this](QRadioButton* button, EncoderKind kind) {
    connect(button, &QRadioButton::clicked, this, [this, kind] { EncoderButton_Click(kind); });
  };
  choose(l3enc, EncoderKind::L3enc);
  choose(tompg, EncoderKind::Tompg);
  choose(dwav2mp3, EncoderKind::Dwav2mp3);
  choose(bladeEnc, EncoderKind::BladeEnc);
  connect(drive1_, &DriveList::Change, this, &Form2::Drive1_Change);
  connect(dir1_, &FolderList::Change, this, &Form2::Dir1_Change);
  // The folder list can leave its drive here (every path starts at "/"); the drive list follows.
  drive1_->follow(dir1_);
  connect(file1_, &FileList::Click, this, &Form2::File1_Click);
  connect(command1_, &QPushButton::clicked, this, &Form2::Command1_Click);

  qApp->installEventFilter(this);
  Form_Load();
}

QRadioButton* Form2::AddEncoderButton(const char* name, const QString& caption, int left, int top,
                                      int width) {
  auto* button = new WrappedRadioButton(caption, frame1_);
  button->setObjectName(QLatin1String(name));
  setGeometryTwips(button, left, top, width, 255);
  return button;
}

void Form2::Form_Load() {
  CentreOnScreen(this);
  if (!EncoderFileExists(encoderPath_)) {
    // A first run: our own encoders' folder, so a newcomer clicks an encoder's file at once.
    // Without one the lists stay on the working folder.
    const auto programFolder = ProgramFolder();
    if (const auto bundled = programFolder ? BundledEncoderFolder(*programFolder) : std::nullopt)
      ShowFolder(QString::fromStdString(bundled->string()));
    return;
  }
  std::string folder, fileName;
  dufile_SplitFileSpec(encoderPath_, folder, fileName);
  // An executable at the root splits into an empty folder.
  if (folder.empty() && encoderPath_.front() == '/') folder.assign(1, '/');
  ShowFolder(QString::fromStdString(folder));
}

void Form2::ShowFolder(const QString& folder) {
  if (!dir1_->setPath(folder)) return;
  file1_->setPath(dir1_->path());
  drive1_->setDrive(dir1_->path());
}

void Form2::EncoderButton_Click(EncoderKind kind) {
  file1_->setPattern(ToQString(ExecutablePattern(kind)));
  command1_->setEnabled(false);
  // EncoderName, the panel's arrangement and the chooser's bitrate restore, all at once.
  model_.ChooseEncoder(std::string(EncoderNameOf(kind)));
}

void Form2::Drive1_Change() { drive1_->pointFolderList(dir1_); }

void Form2::Dir1_Change() {
  file1_->setPath(dir1_->path());
  command1_->setEnabled(false);
}

void Form2::File1_Click() {
  if (file1_->selectedCount() > 0) command1_->setEnabled(true);
}

void Form2::Command1_Click() {
  QString name = file1_->fileName();
  if (name.isEmpty() && file1_->selectedCount() > 0) name = file1_->selectedFileNames().first();
  if (name.isEmpty()) {  // the file went away since it was clicked
    command1_->setEnabled(false);
    return;
  }
  encoderPath_ = JoinFolderFile(dir1_->path().toStdString(), name.toStdString());
  Unload();
  emit confirmed();
}

void Form2::closeEvent(QCloseEvent* event) {
  if (unloading_)
    event->accept();
  else
    event->ignore();
}

void Form2::Unload() {
  unloading_ = true;
  close();
}

// Qt delivers the window system's close and the program's alike, so the chooser learns of the
// program's end from its other windows: once one of them closes, the chooser may go too.
bool Form2::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close) {
    const auto* window = qobject_cast<QWidget*>(watched);
    // Plain windows only: not message boxes, popups of lists, tool tips or another chooser.
    if (window != nullptr && window->windowType() == Qt::Window &&
        qobject_cast<const Form2*>(window) == nullptr)
      unloading_ = true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace corvelle
