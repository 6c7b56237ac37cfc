// Corvelle's settings: the state the file fills, its restore at start and its save at exit.
#pragma once

#include <functional>
#include <string>

#include "common/FileSpec.h"
#include "common/PathStyle.h"
#include "encoders/OptionPanelModel.h"
#include "settings/RenameSettings.h"
#include "settings/SettingsFile.h"
#include "tags/RenamePattern.h"

namespace corvelle {

// A check box that mirrors one switch held as the text "True" or "False". Changing the box
// runs its handler: the switch follows the box, then onClick runs (Check9's colour mode).
class SwitchBox {
public:
  bool Checked() const { return checked_; }
  const std::string& Text() const { return text_; }

  // A click, or code that sets the box; the handler runs only when the state changes.
  void SetChecked(bool checked);

  // The restore: the text read, then the box it selects ("True" checked, "False" cleared,
  // any other text as `otherChecks` says, with the switch set to match the box).
  void Restore(const std::string& text, bool otherChecks);

  std::function<void(bool checked)> onClick;

private:
  bool checked_ = false;
  std::string text_ = "False";
};

// Everything of Corvelle's main window that the settings file fills and receives.
struct CorvelleState {
  OptionPanelModel optionPanel;  // the option controls, EncoderName and the EncoderOptionSet
  std::string EncoderPath;
  std::string SourceFolder;
  std::string OutputFolder;
  SwitchBox EffectsOnStartShutdown;  // Check5
  SwitchBox ColorMode;               // Check9
  SwitchBox OnlyAdd16Bit;            // Check6
  SwitchBox RunMinimized;            // Check7
  SwitchBox LockId3Items;            // Check8
  RenamePattern renamePattern;       // Combo8(0..5), Check4(0..5), Combo9, Combo10
  int genrePosition = -1;            // Combo2, in Corvelle's genre order; -1 before the restore
  int ParallelJobs = 0;              // Spin1: encoders at once, 0 for one per processing unit
};

// Reads every key once, in the key table's order, and restores it into the controls so that
// their handlers derive each flag in its canonical form. A stored folder that does not exist
// is replaced by the default folder; a list position outside its list selects entry 0; a last
// genre that matches no genre selects "Other". Parallel_Jobs is read last.
void RestoreCorvelleSettings(const SettingsFile& file, CorvelleState& state,
                             PathStyle style = kNativePathStyle,
                             const FolderExists& folderExists = StoredFolderExists);

// Writes all 43 keys in the saving order, each unconditionally, then Parallel_Jobs. A bare Windows drive held as
// OutputFolder ("c:") gets its backslash, in the held value too.
void SaveCorvelleSettings(CorvelleState& state, SettingsFile& file,
                          PathStyle style = kNativePathStyle);

}  // namespace corvelle
