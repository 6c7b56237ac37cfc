// A plain model of the encoder option controls: their states and the fragments they derive.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "encoders/EncoderName.h"
#include "encoders/EncoderOptionSet.h"
#include "encoders/FragmentTables.h"

namespace corvelle {

// The option controls that hold a state of their own.
enum class PanelControl {
  Check1, Check2, Check3, Check10, Check11,
  Option1, Option2, Option3, Option4,
  Combo1, Combo3, Combo4, Combo5, Combo6, Combo7, Combo11,
};

// "Check1", "Option3", "Combo11" ...
std::string_view ControlName(PanelControl control);
bool IsList(PanelControl control);

// The controls as the main window defines them, bound by the Qt window and driven by the
// settings restore. Setting a state runs the control's handler exactly when the state changes,
// as a user's choice would; the handlers keep the option set in line with the controls.
//
// Initial state (the window definition, before the load): every check box cleared;
// "preserve Quality" (Option1) and "original" (Option3) selected; no list entry selected
// (position -1); Combo1 holding the L3ENC entries; Combo5 enabled (the load disables it);
// the option set empty except OriginalTag "-original", matching the selected "original";
// EncoderName empty.
class OptionPanelModel {
 public:
  OptionPanelModel();

  // Called once after every public call that changed anything, so a window can mirror the model.
  std::function<void()> onChanged;

  const EncoderOptionSet& Options() const { return options_; }
  // Direct writes of fields, as the settings restore fills them from the text read. No
  // handler runs and no control changes.
  void SetOptions(const EncoderOptionSet& options);
  void SetField(OptionField field, std::string_view value);

  const std::string& EncoderName() const { return encoderName_; }
  void SetEncoderName(const std::string& encoderName);

  // Check boxes: checked. Option buttons: selected.
  bool IsOn(PanelControl control) const;
  // Check box: on a change, the new state and its handler. Option button: selecting it
  // deselects the other button of its frame and runs its handler; deselecting it (possible
  // from code only) leaves both buttons off and runs nothing. Ignored for lists.
  void SetOn(PanelControl control, bool on);

  // Lists: the selected position, -1 when none. Ignored (-1) for the other controls.
  int Position(PanelControl control) const;
  int EntryCount(PanelControl control) const;
  // Selects a position (-1 to deselect); on a change the list's handler runs. Returns false
  // and changes nothing for a position outside -1 .. count - 1, or for a control not a list.
  bool SetPosition(PanelControl control, int position);

  // A user's click on the control as it stands (e.g. choosing the entry already selected):
  // runs its handler without a change of state. An unselected option button runs nothing.
  void Click(PanelControl control);

  // Combo1, the shared bitrate list.
  const std::vector<std::string>& Combo1Entries() const { return combo1Entries_; }
  EncoderKind Combo1Holds() const { return combo1Holds_; }
  // Empties Combo1 (no selection) and fills it with the encoder's bitrates; DWAV2MP3's
  // arrangement leaves the list as it is. Runs no handler.
  void RefillCombo1(EncoderKind kind);

  bool Combo5Enabled() const { return combo5Enabled_; }
  void SetCombo5Enabled(bool enabled);

  // The arrangement's list work for EncoderName (start-up variant: the bitrate selection is
  // made afterwards by the settings restore, with RestoreBitrateSelection(Startup)).
  void ArrangeForEncoder();
  // Selects the Combo1 entry of the selected encoder's bitrate fragment, running the Click
  // handler; a fragment the table lacks selects the variant's fallback entry and sets its
  // fragment. Nothing for DWAV2MP3.
  void RestoreBitrateSelection(BitrateRestoreVariant variant);
  // The chooser's encoder button: EncoderName, the arrangement and the chooser's restore.
  void ChooseEncoder(const std::string& encoderName);

 private:
  static constexpr std::size_t kControlCount = static_cast<std::size_t>(PanelControl::Combo11) + 1;

  class ChangeScope;

  void RunHandler(PanelControl control);
  void Combo1Click();
  void Assign(OptionField field, std::string_view value);
  template <typename T>
  void Update(T& target, const T& value);

  EncoderOptionSet options_;
  std::string encoderName_;
  std::array<bool, kControlCount> on_{};
  std::array<int, kControlCount> position_{};
  std::vector<std::string> combo1Entries_;
  EncoderKind combo1Holds_ = EncoderKind::L3enc;
  bool combo5Enabled_ = true;
  int scopeDepth_ = 0;
  bool dirty_ = false;
};

}  // namespace corvelle
