// A plain model of the encoder option controls: their states and the fragments they derive.
#include "encoders/OptionPanelModel.h"

namespace corvelle {
namespace {

// Keeps the option controls' states and turns each change into fragments in the option set. A
// setter checks its input, opens a ChangeScope, stores the new state and passes the control to
// RunHandler, which writes the matching fields through Assign and Update. Update marks the model
// dirty only on a real difference, and the outermost scope then calls onChanged once. Combo1
// differs from the other lists: its entries and target field depend on the encoder, so the name
// must be set and the list refilled before a bitrate is restored.
std::size_t Index(PanelControl control) { return static_cast<std::size_t>(control); }

// Combo1 yields nullptr here because its entries change with the encoder; IsList and EntryCount
// treat it separately.
const ListTable* FixedListOf(PanelControl control) {
  switch (control) {
    case PanelControl::Combo3: return &kCombo3Table;
    case PanelControl::Combo4: return &kCombo4Table;
    case PanelControl::Combo5: return &kCombo5Table;
    case PanelControl::Combo6: return &kCombo6Table;
    case PanelControl::Combo7: return &kCombo7Table;
    case PanelControl::Combo11: return &kCombo11Table;
    default: return nullptr;
  }
}

bool IsOptionButton(PanelControl control) {
  return control == PanelControl::Option1 || control == PanelControl::Option2 ||
         control == PanelControl::Option3 || control == PanelControl::Option4;
}

// The other option button of the same frame.
PanelControl PartnerOf(PanelControl option) {
  // Callers check IsOptionButton first, so the default only ever stands for Option4.
  switch (option) {
    case PanelControl::Option1: return PanelControl::Option2;
    case PanelControl::Option2: return PanelControl::Option1;
    case PanelControl::Option3: return PanelControl::Option4;
    default: return PanelControl::Option3;
  }
}

std::vector<std::string> ShownTexts(std::span<const ListEntry> entries) {
  std::vector<std::string> texts;
  for (const ListEntry& entry : entries) texts.emplace_back(entry.shown);
  return texts;
}

}  // namespace

std::string_view ControlName(PanelControl control) {
  // The order must match PanelControl, since the enum value is the index: Combo3 has value 10 and
  // so takes the eleventh name.
  static constexpr std::string_view kNames[] = {
      "Check1",  "Check2",  "Check3",  "Check10", "Check11", "Option1", "Option2", "Option3",
      "Option4", "Combo1",  "Combo3",  "Combo4",  "Combo5",  "Combo6",  "Combo7",  "Combo11"};
  return kNames[Index(control)];
}

bool IsList(PanelControl control) {
  return control == PanelControl::Combo1 || FixedListOf(control) != nullptr;
}

// Collects the changes of one public call and reports them once, at its end.
class OptionPanelModel::ChangeScope {
 public:
  explicit ChangeScope(OptionPanelModel& model) : model_(model) { ++model_.scopeDepth_; }
  ~ChangeScope() {
    if (--model_.scopeDepth_ == 0 && model_.dirty_) {
      // Cleared before the callback, so that a setter called from onChanged reports only its own
      // changes. Left set, even a setter that changed nothing would call onChanged again, without
      // end.
      model_.dirty_ = false;
      if (model_.onChanged) model_.onChanged();
    }
  }
  ChangeScope(const ChangeScope&) = delete;
  ChangeScope& operator=(const ChangeScope&) = delete;

 private:
  OptionPanelModel& model_;
};

OptionPanelModel::OptionPanelModel() {
  // Zero would mean that the first entry is selected.
  position_.fill(-1);
  on_[Index(PanelControl::Option1)] = true;
  on_[Index(PanelControl::Option3)] = true;
  // Written by hand because the selection of Option3 above bypasses its handler.
  options_.OriginalTag = kOriginalFragment;
  combo1Entries_ = ShownTexts(kL3encBitrateTable.entries);
}

// Must run inside a ChangeScope; otherwise dirty_ stays set and the change is reported only when
// some later scope closes.
template <typename T>
void OptionPanelModel::Update(T& target, const T& value) {
  if (target == value) return;
  target = value;
  dirty_ = true;
}

void OptionPanelModel::Assign(OptionField field, std::string_view value) {
  Update(options_.*field, std::string(value));
}

void OptionPanelModel::SetOptions(const EncoderOptionSet& options) {
  ChangeScope scope(*this);
  Update(options_, options);
}

void OptionPanelModel::SetField(OptionField field, std::string_view value) {
  ChangeScope scope(*this);
  Assign(field, value);
}

void OptionPanelModel::SetEncoderName(const std::string& encoderName) {
  ChangeScope scope(*this);
  Update(encoderName_, encoderName);
}

bool OptionPanelModel::IsOn(PanelControl control) const {
  return !IsList(control) && on_[Index(control)];
}

void OptionPanelModel::SetOn(PanelControl control, bool on) {
  if (IsList(control) || on_[Index(control)] == on) return;
  ChangeScope scope(*this);
  // Set directly because the control has changed even when no field does, as when an option button
  // is deselected.
  dirty_ = true;
  on_[Index(control)] = on;
  if (IsOptionButton(control)) {
    if (!on) return;  // an option button has no handler for being deselected
    // Written without SetOn, so the partner's state changes but no handler runs for it.
    on_[Index(PartnerOf(control))] = false;
  }
  RunHandler(control);
}

int OptionPanelModel::Position(PanelControl control) const {
  return IsList(control) ? position_[Index(control)] : -1;
}

int OptionPanelModel::EntryCount(PanelControl control) const {
  if (control == PanelControl::Combo1) return static_cast<int>(combo1Entries_.size());
  const ListTable* table = FixedListOf(control);
  return table != nullptr ? static_cast<int>(table->entries.size()) : 0;
}

bool OptionPanelModel::SetPosition(PanelControl control, int position) {
  // The limit is the current entry count: with 3 entries, -1 to 2 pass and 3 is refused. For
  // Combo1 it follows the last refill.
  if (!IsList(control) || position < -1 || position >= EntryCount(control)) return false;
  if (position_[Index(control)] == position) return true;
  ChangeScope scope(*this);
  dirty_ = true;
  position_[Index(control)] = position;
  RunHandler(control);
  return true;
}

void OptionPanelModel::Click(PanelControl control) {
  if (IsOptionButton(control) && !on_[Index(control)]) return;
  ChangeScope scope(*this);
  RunHandler(control);
}

void OptionPanelModel::RunHandler(PanelControl control) {
  const bool on = on_[Index(control)];
  // Apart from Combo1, the handlers write their fields whichever encoder is named.
  switch (control) {
    case PanelControl::Check1:
      Assign(&EncoderOptionSet::HighQuality, on ? kHighQualityFragment : "");
      Assign(&EncoderOptionSet::TompgModelPerFrame, on ? kHighQualityModelFragment : "");
      return;
    case PanelControl::Check2:
      Assign(&EncoderOptionSet::Crc, on ? kCrcFragment : "");
      return;
    case PanelControl::Check3:
      Assign(&EncoderOptionSet::Downmix, on ? kDownmixFragment : "");
      Assign(&EncoderOptionSet::Mono, on ? kMonoFragment : "");
      return;
    case PanelControl::Check10:
      Assign(&EncoderOptionSet::CopyrightTag, on ? kCopyrightFragment : "");
      return;
    case PanelControl::Check11:
      Assign(&EncoderOptionSet::PrivateTag, on ? kPrivateFragment : "");
      return;
    case PanelControl::Option1:
      Assign(&EncoderOptionSet::AcmGui, "");
      return;
    case PanelControl::Option2:
      Assign(&EncoderOptionSet::AcmGui, kAcmGuiFragment);
      return;
    case PanelControl::Option3:
      Assign(&EncoderOptionSet::OriginalTag, kOriginalFragment);
      Assign(&EncoderOptionSet::CopyTag, "");
      return;
    case PanelControl::Option4:
      Assign(&EncoderOptionSet::OriginalTag, "");
      Assign(&EncoderOptionSet::CopyTag, kCopyFragment);
      return;
    case PanelControl::Combo1:
      Combo1Click();
      return;
    default:
      break;
  }
  // The dereference holds because the remaining controls are the lists FixedListOf knows. A new
  // PanelControl needs a case above or a table there.
  const ListTable& table = *FixedListOf(control);
  const int position = position_[Index(control)];
  Assign(table.field, FragmentAt(table, position));
  if (control == PanelControl::Combo4) Update(combo5Enabled_, position == kJointStereoPosition);
}

// The position goes to the encoder EncoderName names, whatever entries the list holds.
void OptionPanelModel::Combo1Click() {
  const BitrateTable* table = BitrateTableFor(KindOf(encoderName_));
  if (table == nullptr) return;
  const auto fragment = EntryFragment(table->entries, position_[Index(PanelControl::Combo1)]);
  // A position without an entry in this encoder's table leaves the field as it was.
  if (fragment) Assign(table->field, *fragment);
}

void OptionPanelModel::RefillCombo1(EncoderKind kind) {
  const BitrateTable* table = BitrateTableFor(kind);
  if (table == nullptr) return;
  ChangeScope scope(*this);
  Update(combo1Entries_, ShownTexts(table->entries));
  Update(combo1Holds_, kind);
  // Bypasses SetPosition so that no handler runs: the bitrate field survives the refill, and
  // RestoreBitrateSelection can still look it up.
  Update(position_[Index(PanelControl::Combo1)], -1);
}

void OptionPanelModel::SetCombo5Enabled(bool enabled) {
  ChangeScope scope(*this);
  Update(combo5Enabled_, enabled);
}

void OptionPanelModel::ArrangeForEncoder() { RefillCombo1(KindOf(encoderName_)); }

void OptionPanelModel::RestoreBitrateSelection(BitrateRestoreVariant variant) {
  const BitrateTable* table = BitrateTableFor(KindOf(encoderName_));
  if (table == nullptr) return;
  ChangeScope scope(*this);
  if (const auto known = EntryPosition(table->entries, options_.*(table->field))) {
    // Checked against the entries Combo1 holds now, so the list should have been refilled for this
    // encoder first.
    SetPosition(PanelControl::Combo1, *known);
    return;
  }
  const int fallback = BitrateFallback(*table, variant);
  SetPosition(PanelControl::Combo1, fallback);
  // Needed besides SetPosition, which runs no handler when the fallback is already selected; the
  // unknown fragment would then remain. The fallback must be a position in the table, as the
  // result is dereferenced unchecked.
  Assign(table->field, *EntryFragment(table->entries, fallback));
}

// The order matters: both later steps read the encoder name, and the refill clears the selection
// that the restore then makes.
void OptionPanelModel::ChooseEncoder(const std::string& encoderName) {
  ChangeScope scope(*this);
  SetEncoderName(encoderName);
  ArrangeForEncoder();
  RestoreBitrateSelection(BitrateRestoreVariant::Chooser);
}

}  // namespace corvelle
