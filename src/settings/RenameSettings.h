// The settings rules both programs share: key reads, stored numbers and folders, renamer keys.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/FileSpec.h"
#include "common/PathStyle.h"
#include "settings/KeyTable.h"
#include "settings/SettingsFile.h"
#include "tags/RenamePattern.h"

namespace corvelle {

// Whether a stored folder exists; the programs pass StoredFolderExists.
using FolderExists = std::function<bool(const std::string&)>;

// dufile_tfDirExists, where only a folder counts: a file's name would leave the folder lists
// wherever the program happened to start.
bool StoredFolderExists(const std::string& folder);

// A key read with its default and capacity from the key table.
std::string ReadSetting(const SettingsFile& file, const SettingKey& key);

// The decimal number at the start of a stored text; 0 when it begins with no digit.
int StoredNumber(std::string_view text);

// A stored folder that exists, or the default folder ("c:", the home folder on Posix, where
// only a full path counts as a stored folder).
std::string RestoredFolder(const std::string& stored, PathStyle style,
                           const FolderExists& folderExists);

// Restores one renamer key (the ID3Tag and ActiveTag keys and both separators) into the
// pattern. A number outside its list selects entry 0; an "activate" number other than 1
// leaves the box unticked. Returns false, changing nothing, for any other key.
bool RestoreRenameKey(const SettingKey& key, const std::string& text, RenamePattern& pattern);

// Writes the fourteen MP3_Rename keys in their saving order, as decimal numbers.
void SaveRenamePattern(const RenamePattern& pattern, SettingsFile& file);

}  // namespace corvelle
