// Corvelle's restore in key-table order and its save in the order of the saving steps.
#include "settings/CorvelleSettings.h"

#include <array>
#include <string_view>

#include "encoders/FragmentTables.h"
#include "settings/KeyTable.h"
#include "tags/GenreTable.h"

namespace corvelle {
namespace {

constexpr std::string_view kTrue = "True";
constexpr std::string_view kFalse = "False";

// Key-table rows whose restore has a rule of its own.
enum Row {
  kL3encpathRow = 1,
  kReadpathRow = 2,
  kSavepathRow = 3,
  kEncoderRow = 7,
  kOriginalTagRow = 14,
  kCopyTagRow = 15,
  kAcmGuiRow = 23,
  kLockRow = 32,
  kLastGenreRow = 33,
};

// Rows that restore a check box: checked when the text read is not empty.
struct BoxRow {
  int row;
  PanelControl box;
};
constexpr std::array<BoxRow, 7> kBoxRows{{
    {4, PanelControl::Check2},   // Options CRC
    {5, PanelControl::Check1},   // HQ
    {6, PanelControl::Check3},   // Downmix
    {10, PanelControl::Check3},  // BladeEnc Mono
    {11, PanelControl::Check2},  // BladeEnc CRC
    {12, PanelControl::Check11},
    {13, PanelControl::Check10},
}};

// Rows that restore a list with fixed entries.
struct ListRow {
  int row;
  PanelControl list;
  const ListTable* table;
};
constexpr std::array<ListRow, 6> kListRows{{
    {16, PanelControl::Combo11, &kCombo11Table},
    {18, PanelControl::Combo4, &kCombo4Table},
    {19, PanelControl::Combo3, &kCombo3Table},
    {20, PanelControl::Combo5, &kCombo5Table},
    {21, PanelControl::Combo7, &kCombo7Table},
    {22, PanelControl::Combo6, &kCombo6Table},
}};

// Rows of the three bitrate keys.
struct BitrateRow {
  int row;
  const BitrateTable* table;
};
constexpr std::array<BitrateRow, 3> kBitrateRows{{
    {8, &kL3encBitrateTable},
    {9, &kBladeBitrateTable},
    {17, &kTompgBitrateTable},
}};

// Rows of the four switches whose unrecognised text turns them on.
struct SwitchRow {
  int row;
  SwitchBox CorvelleState::*box;
};
constexpr std::array<SwitchRow, 4> kSwitchRows{{
    {26, &CorvelleState::EffectsOnStartShutdown},
    {27, &CorvelleState::ColorMode},
    {28, &CorvelleState::OnlyAdd16Bit},
    {29, &CorvelleState::RunMinimized},
}};

template <typename Rows>
auto FindRow(const Rows& rows, int row) -> const typename Rows::value_type* {
  for (const auto& r : rows)
    if (r.row == row) return &r;
  return nullptr;
}

// Sets a box or option button as a restore does. When the control already has that state its
// handler runs all the same, so the flag takes the canonical form whatever was held before.
void RestoreOn(OptionPanelModel& panel, PanelControl control, bool on) {
  if (panel.IsOn(control) == on)
    panel.Click(control);
  else
    panel.SetOn(control, on);
}

// The same for a list position.
void RestoreListPosition(OptionPanelModel& panel, PanelControl list, int position) {
  if (panel.Position(list) == position)
    panel.Click(list);
  else
    panel.SetPosition(list, position);
}

const GenreTable& CorvelleGenres() { return GenreTable::ForList(GenreListOrder::Corvelle); }

class Restorer {
public:
  Restorer(CorvelleState& state, PathStyle style, const FolderExists& folderExists)
      : state_(state), panel_(state.optionPanel), style_(style), folderExists_(folderExists) {}

  // Whether the key is read at all: the last genre only while the lock is on.
  bool Reads(const SettingKey& key) const {
    return key.row != kLastGenreRow || state_.LockId3Items.Text() == kTrue;
  }

  void Restore(const SettingKey& key, const std::string& text) {
    if (RestoreRenameKey(key, text, state_.renamePattern)) return;
    if (const BoxRow* r = FindRow(kBoxRows, key.row)) {
      RestoreOn(panel_, r->box, !text.empty());
    } else if (const ListRow* r = FindRow(kListRows, key.row)) {
      RestoreListPosition(panel_, r->list, RestorePosition(*r->table, text));
    } else if (const BitrateRow* r = FindRow(kBitrateRows, key.row)) {
      // Every bitrate keeps its text; the selected encoder's also selects its Combo1 entry.
      panel_.SetField(r->table->field, text);
      if (KindOf(panel_.EncoderName()) == r->table->kind)
        panel_.RestoreBitrateSelection(BitrateRestoreVariant::Startup);
    } else if (const SwitchRow* r = FindRow(kSwitchRows, key.row)) {
      (state_.*(r->box)).Restore(text, true);
    } else {
      RestoreOwnRule(key.row, text);
    }
  }

private:
  void RestoreOwnRule(int row, const std::string& text) {
    switch (row) {
      case kL3encpathRow:
        state_.EncoderPath = text;
        break;
      case kReadpathRow:
        state_.SourceFolder = RestoredFolder(text, style_, folderExists_);
        break;
      case kSavepathRow:
        state_.OutputFolder = RestoredFolder(text, style_, folderExists_);
        break;
      case kEncoderRow:
        panel_.SetEncoderName(text);
        panel_.ArrangeForEncoder();
        break;
      case kOriginalTagRow:
        // A button that is cleared runs no handler: its flag keeps the (empty) text read.
        panel_.SetField(&EncoderOptionSet::OriginalTag, text);
        RestoreOn(panel_, PanelControl::Option3, !text.empty());
        break;
      case kCopyTagRow:
        panel_.SetField(&EncoderOptionSet::CopyTag, text);
        RestoreOn(panel_, PanelControl::Option4, !text.empty());
        break;
      case kAcmGuiRow:
        RestoreOn(panel_, text.empty() ? PanelControl::Option1 : PanelControl::Option2, true);
        break;
      case kLockRow:
        state_.LockId3Items.Restore(text, false);
        break;
      case kLastGenreRow:
        state_.genrePosition = CorvelleGenres()
                                   .PositionOfCode(StoredNumber(text))
                                   .value_or(GenreTable::kResetPosition);
        break;
      default:
        break;
    }
  }

  CorvelleState& state_;
  OptionPanelModel& panel_;
  PathStyle style_;
  const FolderExists& folderExists_;
};

struct SavedValue {
  std::string_view section;
  std::string_view key;
  std::string value;
};

}  // namespace

void SwitchBox::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  text_ = checked ? kTrue : kFalse;
  if (onClick) onClick(checked);
}

void SwitchBox::Restore(const std::string& text, bool otherChecks) {
  const bool recognised = text == kTrue || text == kFalse;
  text_ = text;
  const bool checked = recognised ? text == kTrue : otherChecks;
  SetChecked(checked);
  if (!recognised) text_ = checked ? kTrue : kFalse;
}

void RestoreCorvelleSettings(const SettingsFile& file, CorvelleState& state, PathStyle style,
                             const FolderExists& folderExists) {
  // With the lock off the genre list stays on the reset entry, "Other".
  state.genrePosition = GenreTable::kResetPosition;
  Restorer restorer(state, style, folderExists);
  for (const SettingKey& key : CorvelleKeyTable()) {
    if (restorer.Reads(key)) restorer.Restore(key, ReadSetting(file, key));
  }
  // The number at the start of the text; anything else is 0, one encoder per processing unit.
  state.ParallelJobs = StoredNumber(ReadSetting(file, kParallelJobsKey));
}

void SaveCorvelleSettings(CorvelleState& state, SettingsFile& file, PathStyle style) {
  state.OutputFolder = StoredFolder(state.OutputFolder, style);
  const EncoderOptionSet& o = state.optionPanel.Options();
  const std::string genreCode = std::to_string(
      CorvelleGenres().CodeAt(state.genrePosition).value_or(GenreTable::kResetCode));

  const SavedValue beforeRenamer[] = {
      {"Options", "CRC", o.Crc},
      {"Options", "HQ", o.HighQuality},
      {"Options", "Bitrate", o.L3encBitrate},
      {"Options", "Downmix", o.Downmix},
      {"Options", "Savepath", state.OutputFolder},
      {"Options", "L3encpath", state.EncoderPath},
      {"Options", "Encoder", state.optionPanel.EncoderName()},
      {"Options", "Readpath", state.SourceFolder},
      {"TOMPG_Options", "Mode", o.TompgMode},
      {"TOMPG_Options", "Bitrate", o.TompgBitrate},
      {"TOMPG_Options", "Layer", o.TompgLayer},
      {"TOMPG_Options", "Subbands", o.TompgSubbands},
      {"TOMPG_Options", "ModelPerFrame", o.TompgModelPerFrame},
      {"TOMPG_Options", "Algorithm", o.TompgAlgorithm},
      {"DWAV2MP3_Options", "AcmGui", o.AcmGui},
      {"GUI", "Effect_On_Start_And_Shutdown", state.EffectsOnStartShutdown.Text()},
      {"GUI", "Color_Mode", state.ColorMode.Text()},
      {"Options", "Only_Add_16Bit_Files", state.OnlyAdd16Bit.Text()},
      {"Options", "Run_Encoder_Minimized", state.RunMinimized.Text()},
      {"BladeEnc_Options", "Bitrate", o.BladeBitrate},
      {"BladeEnc_Options", "CRC", o.Crc},
      {"BladeEnc_Options", "Mono", o.Mono},
      {"BladeEnc_Options", "Private_TAG", o.PrivateTag},
      {"BladeEnc_Options", "Copyright_TAG", o.CopyrightTag},
      {"BladeEnc_Options", "Original_TAG", o.OriginalTag},
      {"BladeEnc_Options", "Copy_TAG", o.CopyTag},
      {"BladeEnc_Options", "TaskPriority", o.TaskPriority},
  };
  const SavedValue afterRenamer[] = {
      {"Options", "LastGenre", genreCode},
      {"Options", "REMEMBER_LAST_ID3SETTINGS", state.LockId3Items.Text()},
  };
  // A failed write is not reported; the file keeps its old value.
  for (const SavedValue& v : beforeRenamer) file.Write(v.section, v.key, v.value);
  SaveRenamePattern(state.renamePattern, file);
  for (const SavedValue& v : afterRenamer) file.Write(v.section, v.key, v.value);
  file.Write(kParallelJobsKey.section, kParallelJobsKey.key, std::to_string(state.ParallelJobs));
}

}  // namespace corvelle
