// The encoder option panel Frame2: its controls, their binding to the model, the arrangement.
#include "corvelle/OptionPanelFrame.h"

#include <QComboBox>
#include <QGroupBox>
#include <QSignalBlocker>

#include <optional>

#include "widgets/Colours.h"
#include "widgets/SlimArrow.h"
#include "widgets/CaptionedFrame.h"
#include "corvelle/OptionPanelWrappedButton.h"
#include "encoders/FragmentTables.h"
#include "encoders/OptionPanelArrangement.h"
#include "widgets/QtText.h"
#include "widgets/Twips.h"

namespace corvelle {
namespace {


// Builds the panel's controls at fixed places in twips and keeps them equal to an
// OptionPanelModel. A click goes through ButtonClick or ListClick to the model; the model's
// onChanged comes back through ModelChanged, which mirrors the state, lays the panel out again if
// the encoder name changed, and emits modelChanged. controls_ finds a control by its PanelControl
// value, while frames are found by object name. The constructor has to fill controls_ before it
// mirrors the model, and it leaves the first layout to Arrange.
std::size_t Index(PanelControl control) { return static_cast<std::size_t>(control); }

// Positions count from the widget's parent. Combo1 is a child of the panel, not of Frame3, so both
// use panel coordinates: for L3enc the list spans 4440 to 5295 across, inside the frame's 4200 to
// 5535.
struct TwipsPlace {
  int left, top, width, height;
};

void Place(QWidget* widget, const TwipsPlace& place) {
  setGeometryTwips(widget, place.left, place.top, place.width, place.height);
}

// Where the arrangement moves the bitrate frame, the bitrate list and the check boxes;
// nullopt leaves a control where it is.
struct EncoderPlaces {
  // Not optional: the bitrate frame gets a place for every encoder.
  TwipsPlace frame3;
  std::optional<TwipsPlace> combo1;
  std::optional<TwipsPlace> check1, check2, check3;
};

// Shared by AddList and PlacesFor, so that moving Combo1 does not change its height.
constexpr int kListHeight = 315;

EncoderPlaces PlacesFor(EncoderKind kind) {
  constexpr TwipsPlace kCheck1{120, 240, 1575, 255};
  constexpr TwipsPlace kCheck2{720, 600, 1695, 255};
  constexpr TwipsPlace kCheck3{1320, 960, 2295, 255};
  switch (kind) {
    case EncoderKind::L3enc:
      return {{4200, 240, 1335, 975}, TwipsPlace{4440, 600, 855, kListHeight}, kCheck1, kCheck2,
              kCheck3};
    case EncoderKind::Tompg:
      // The check boxes have no place here, so they stay where the encoder before left them.
      return {{3840, 840, 1695, 615}, TwipsPlace{4200, 1080, 975, kListHeight}, {}, {}, {}};
    case EncoderKind::BladeEnc:
      return {{4240, 120, 1305, 650}, TwipsPlace{4440, 390, 855, kListHeight}, kCheck1,
              TwipsPlace{120, 160, 2500, 600}, TwipsPlace{120, 1000, 2295, 255}};
    case EncoderKind::Dwav2mp3:
      break;
  }
  // Reached for Dwav2mp3, and for any value the switch does not name. Combo1 keeps its last place.
  return {{3700, 220, 1840, 975}, {}, kCheck1, kCheck2, kCheck3};
}

// The fixed lists, the frame each sits in and their places (frame, then list in the frame).
struct FixedList {
  PanelControl control;
  const char* frame;
  const ListTable* table;
  TwipsPlace framePlace;
  TwipsPlace listPlace;
};

// A list's place counts from its frame: Combo4 at 240,240 in Frame6 at 120,120 lies at about
// 360,360 on the panel.
const FixedList kFixedLists[] = {
    {PanelControl::Combo4, "Frame6", &kCombo4Table, {120, 120, 1695, 615}, {240, 240, 1215, 315}},
    {PanelControl::Combo5, "Frame7", &kCombo5Table, {120, 840, 1695, 615}, {360, 240, 975, 315}},
    {PanelControl::Combo6, "Frame8", &kCombo6Table, {2040, 120, 1575, 615}, {240, 240, 1095, 315}},
    {PanelControl::Combo7, "Frame9", &kCombo7Table, {2040, 840, 1575, 615}, {240, 240, 1095, 315}},
    {PanelControl::Combo3, "Frame5", &kCombo3Table, {3840, 120, 1695, 615}, {360, 240, 975, 315}},
    {PanelControl::Combo11, "Frame13", &kCombo11Table, {4240, 870, 1305, 645},
     {120, 270, 1035, 315}},
};

}  // namespace

// laidOutFor_ starts as the model's present encoder name, so a model change alone triggers no
// layout until that name differs. Arrange must be called for the first one.
OptionPanelFrame::OptionPanelFrame(OptionPanelModel& model, QWidget* parent)
    : QFrame(parent), model_(model), laidOutFor_(model.EncoderName()) {
  setObjectName(QStringLiteral("Frame2"));
  setFrameShape(QFrame::Box);
  setFrameShadow(QFrame::Sunken);
  setAutoFillBackground(true);
  setGeometryTwips(this, 120, 2400, 5655, 1575);

  // Created in this order so that a later control lies above an earlier one where the design
  // places overlap (Combo1 over the bitrate frame).
  AddButton<WrappedCheckBox>(PanelControl::Check1, QStringLiteral("High Quality"), this, 120, 240,
                             1575, 255);
  AddButton<WrappedCheckBox>(PanelControl::Check2, ToQString(kCrcCaption), this, 720, 600, 1605, 615);
  AddButton<WrappedCheckBox>(PanelControl::Check3, QStringLiteral("Downmix (stereo to mono)"),
                             this, 1320, 960, 2295, 255);
  for (const FixedList& list : kFixedLists) {
    const TwipsPlace& frame = list.framePlace;
    QGroupBox* box = AddFrame(list.frame, ToQString(list.table->frameCaption), this, frame.left,
                              frame.top, frame.width, frame.height);
    const TwipsPlace& place = list.listPlace;
    AddList(list.control, box, place.left, place.top, place.width);
  }
  QGroupBox* frame3 =
      AddFrame("Frame3", ToQString(kBitrateFrameCaption), this, 3840, 840, 1695, 615);
  AddButton<WrappedRadioButton>(PanelControl::Option1, QStringLiteral("preserve Quality"), frame3,
                                120, 240, 1455, 255);
  AddButton<WrappedRadioButton>(PanelControl::Option2, QStringLiteral("select from ACM menu"),
                                frame3, 120, 500, 1575, 360);
  // The parent is the panel although the list appears inside Frame3, so moving the frame does not
  // carry it along and LayOut places both.
  AddList(PanelControl::Combo1, this, 4200, 1080, 975);
  QGroupBox* frame14 = AddFrame("Frame14", QStringLiteral("Material is:"), this, 2760, 120, 1335,
                                1395);
  AddButton<WrappedCheckBox>(PanelControl::Check10, QStringLiteral("copyrighted"), frame14, 60,
                             240, 1185, 195);
  AddButton<WrappedCheckBox>(PanelControl::Check11, QStringLiteral("private"), frame14, 60, 480,
                             1155, 225);
  AddButton<WrappedRadioButton>(PanelControl::Option3, QStringLiteral("original"), frame14, 60,
                                870, 1035, 195);
  AddButton<WrappedRadioButton>(PanelControl::Option4, QStringLiteral("a copy"), frame14, 60,
                                1110, 1005, 195);

  previousOnChanged_ = model_.onChanged;
  model_.onChanged = [this] {
    if (previousOnChanged_) previousOnChanged_();
    ModelChanged();
  };
  // onChanged reports later changes only, so the present state is copied once here. This also
  // fills Combo1, which AddList leaves empty.
  MirrorModel();
}

// The installed handler captures this, so it has to leave the model before the panel is gone, and
// the model must outlive the panel. Several panels on one model must be destroyed in reverse order
// of creation, as each puts back the handler it found.
OptionPanelFrame::~OptionPanelFrame() { model_.onChanged = previousOnChanged_; }

QGroupBox* OptionPanelFrame::AddFrame(const char* name, const QString& caption, QWidget* parent,
                                      int left, int top, int width, int height) {
  auto* frame = new CaptionedFrame(caption, parent);
  frame->setObjectName(QLatin1String(name));
  setGeometryTwips(frame, left, top, width, height);
  return frame;
}

QComboBox* OptionPanelFrame::AddList(PanelControl control, QWidget* parent, int left, int top,
                                     int width) {
  auto* list = new QComboBox(parent);
  list->setObjectName(ToQString(ControlName(control)));
  list->setEditable(false);
  SetSlimArrow(list);
  PaintOnNavy(list, kYellow);
  setGeometryTwips(list, left, top, width, kListHeight);
  // The entry's data is its own row: count() is read before the entry is added, giving 0, 1, 2 and
  // so on. Combo1 has no row in kFixedLists and gets nothing here.
  for (const FixedList& fixed : kFixedLists)
    if (fixed.control == control)
      for (const ListEntry& entry : fixed.table->entries)
        list->addItem(ToQString(entry.shown), list->count());
  // Combo1's entries come from the model, which starts with the window definition's.
  connect(list, &QComboBox::activated, this,
          [this, control](int position) { ListClick(control, position); });
  controls_[Index(control)] = list;
  return list;
}

// The template can live in this source file because its uses are all here. Button must be a
// QAbstractButton that can be built from a caption and a parent.
template <typename Button>
Button* OptionPanelFrame::AddButton(PanelControl control, const QString& caption, QWidget* parent,
                                    int left, int top, int width, int height) {
  auto* button = new Button(caption, parent);
  button->setObjectName(ToQString(ControlName(control)));
  // The model keeps the pair of option buttons exclusive; it may also leave both off.
  button->setAutoExclusive(false);
  setGeometryTwips(button, left, top, width, height);
  // clicked is not emitted by setChecked, so mirroring the model never leads back into
  // ButtonClick.
  connect(button, &QAbstractButton::clicked, this,
          [this, control](bool checked) { ButtonClick(control, checked); });
  controls_[Index(control)] = button;
  return button;
}

// The value must not exceed Combo11, the last slot of controls_. A slot no control was added to
// holds null.
QWidget* OptionPanelFrame::control(PanelControl control) const {
  return controls_[Index(control)];
}

// Lays out without comparing names: right after construction laidOutFor_ already equals the
// encoder name, so ModelChanged would see nothing to do.
void OptionPanelFrame::Arrange() {
  model_.ArrangeForEncoder();
  LayOut(KindOf(model_.EncoderName()));
}

// A check box takes the state the click gave it; an option button is selected by a click,
// also when it already was (its handler then runs once more, as it does on every click).
void OptionPanelFrame::ButtonClick(PanelControl control, bool checked) {
  const bool optionButton = qobject_cast<QRadioButton*>(this->control(control)) != nullptr;
  // Without auto-exclusion Qt unchecks an option button that was on and passes checked as false.
  // If Option1 is on and is clicked, the model therefore gets Click instead of a switch-off, and
  // MirrorModel checks the button again.
  if (optionButton && model_.IsOn(control))
    model_.Click(control);
  else
    model_.SetOn(control, optionButton || checked);
  MirrorModel();  // a click the model did not follow must not stay on screen
}

// Choosing the entry already selected still runs the list's handler.
void OptionPanelFrame::ListClick(PanelControl control, int position) {
  if (model_.Position(control) == position)
    model_.Click(control);
  else
    model_.SetPosition(control, position);
  // The list already shows the chosen entry; this puts the model's position back if the model
  // settled on another.
  MirrorModel();
}

// The widgets are mirrored and laid out before the signal goes out, so its receivers find the
// panel up to date.
void OptionPanelFrame::ModelChanged() {
  MirrorModel();
  if (model_.EncoderName() != laidOutFor_) LayOut(KindOf(model_.EncoderName()));
  emit modelChanged();
}

void OptionPanelFrame::MirrorModel() {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const auto control = static_cast<PanelControl>(i);
    QWidget* widget = controls_[i];
    // Lasts for one pass of the loop and also covers the index changes that clear and addItem
    // cause.
    const QSignalBlocker quiet(widget);
    if (auto* list = qobject_cast<QComboBox*>(widget)) {
      if (control == PanelControl::Combo1) {
        const std::vector<std::string>& entries = model_.Combo1Entries();
        // Unequal counts settle it at once; otherwise the texts are compared up to the first
        // difference. An unchanged list is not rebuilt at each model change.
        bool same = list->count() == static_cast<int>(entries.size());
        for (int k = 0; same && k < list->count(); ++k)
          same = list->itemText(k) == ToQString(entries[static_cast<std::size_t>(k)]);
        if (!same) {
          list->clear();
          for (const std::string& entry : entries) list->addItem(ToQString(entry), list->count());
        }
      }
      // Has to follow the refill, since clear drops the index and the first entry added becomes
      // current. A position of -1 leaves nothing selected.
      list->setCurrentIndex(model_.Position(control));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      button->setChecked(model_.IsOn(control));
    }
  }
  control(PanelControl::Combo5)->setEnabled(model_.Combo5Enabled());
}

void OptionPanelFrame::LayOut(EncoderKind kind) {
  // Records the model's name, so kind must be the one derived from that same name.
  laidOutFor_ = model_.EncoderName();
  // The search goes by object name because rows may name frames, which have no slot in controls_.
  // A name without a widget is passed over.
  for (const PanelVisibilityRow& row : kPanelVisibility)
    if (QWidget* widget = findChild<QWidget*>(ToQString(row.control)))
      widget->setVisible(IsShownFor(row, kind));

  const EncoderPlaces places = PlacesFor(kind);
  auto* frame3 = findChild<QGroupBox*>(QStringLiteral("Frame3"));
  Place(frame3, places.frame3);
  frame3->setTitle(ToQString(Frame3Caption(kind)));
  if (places.combo1) Place(control(PanelControl::Combo1), *places.combo1);
  if (places.check1) Place(control(PanelControl::Check1), *places.check1);
  if (places.check2) Place(control(PanelControl::Check2), *places.check2);
  if (places.check3) Place(control(PanelControl::Check3), *places.check3);
  // Without a caption for this encoder, Check2 keeps the text it has.
  if (const auto caption = Check2Caption(kind))
    qobject_cast<QAbstractButton*>(control(PanelControl::Check2))->setText(ToQString(*caption));
}

}  // namespace corvelle
