// Frondel's settings: the renamer keys and its starting folder.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/FileSpec.h"
#include "common/PathStyle.h"
#include "settings/KeyTable.h"
#include "settings/SettingsFile.h"
#include "settings/RenameSettings.h"
#include "tags/RenamePattern.h"

namespace corvelle {

struct FrondelState {
  RenamePattern renamePattern;  // Combo2(0..5), Check1(0..5), Combo3, Combo4
  std::string startFolder;      // the folder Dir1 shows at start
};

// Reads the renamer keys, then Savepath as the starting folder.
void RestoreFrondelSettings(const SettingsFile& file, FrondelState& state,
                            PathStyle style = kNativePathStyle,
                            const FolderExists& folderExists = StoredFolderExists);

// Writes the renamer keys only; Frondel never writes a key of the Options section.
void SaveFrondelSettings(const FrondelState& state, SettingsFile& file);

}  // namespace corvelle
