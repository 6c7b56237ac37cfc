// Frondel's reads and writes.
#include "settings/FrondelSettings.h"

namespace corvelle {

void RestoreFrondelSettings(const SettingsFile& file, FrondelState& state, PathStyle style,
                            const FolderExists& folderExists) {
  // Frondel reads the renamer keys in Corvelle's order (field keys, boxes, separators).
  for (const SettingKey& key : CorvelleKeyTable()) {
    if (key.section == kRenameSection)
      RestoreRenameKey(key, ReadSetting(file, key), state.renamePattern);
  }
  const SettingKey& savepath = FindSettingKey("Options", "Savepath");
  state.startFolder = RestoredFolder(ReadSetting(file, savepath), style, folderExists);
}

void SaveFrondelSettings(const FrondelState& state, SettingsFile& file) {
  SaveRenamePattern(state.renamePattern, file);
}

}  // namespace corvelle
