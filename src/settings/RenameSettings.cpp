// The settings rules both programs share.
#include "settings/RenameSettings.h"

#include <climits>
#include <filesystem>
#include <system_error>

namespace corvelle {
namespace {

constexpr int kSlotFieldRow = 24;
constexpr int kSlotActiveRow = 25;
constexpr int kBetweenTagsRow = 30;
constexpr int kInsideTagRow = 31;

// The slot a per-slot key names by its last character ("ID3Tag3" -> 3).
int SlotOfKey(std::string_view key) { return key.empty() ? -1 : key.back() - '0'; }

}  // namespace

std::string ReadSetting(const SettingsFile& file, const SettingKey& key) {
  return file.Read(key.section, key.key, key.defaultValue, Capacity(key));
}

int StoredNumber(std::string_view text) {
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    if (value > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(value);
}

bool StoredFolderExists(const std::string& folder) {
  std::error_code error;
  return dufile_tfDirExists(folder) && std::filesystem::is_directory(folder, error);
}

std::string RestoredFolder(const std::string& stored, PathStyle style,
                           const FolderExists& folderExists) {
  // A Posix folder is stored as a full path; anything else (the key's default "c:" among
  // them) would be looked up in whatever the working folder happens to be.
  const bool full = style == PathStyle::Windows || (!stored.empty() && stored.front() == '/');
  return full && folderExists(stored) ? stored : DefaultFolder(style);
}

bool RestoreRenameKey(const SettingKey& key, const std::string& text, RenamePattern& pattern) {
  const int number = StoredNumber(text);
  switch (key.row) {
    case kSlotFieldRow:
      pattern.SetField(SlotOfKey(key.key), number);
      return true;
    case kSlotActiveRow:
      pattern.SetActive(SlotOfKey(key.key), number == 1);
      return true;
    case kBetweenTagsRow:
      pattern.SetBetweenTagsPosition(number);
      return true;
    case kInsideTagRow:
      pattern.SetInsideTagPosition(number);
      return true;
    default:
      return false;
  }
}

void SaveRenamePattern(const RenamePattern& pattern, SettingsFile& file) {
  const auto& slots = pattern.Slots();
  for (int i = 0; i < kRenameSlotCount; ++i)
    file.Write(kRenameSection, "ID3Tag" + std::to_string(i), std::to_string(slots[i].field));
  for (int i = 0; i < kRenameSlotCount; ++i)
    file.Write(kRenameSection, "ActiveTag" + std::to_string(i), slots[i].active ? "1" : "0");
  file.Write(kRenameSection, "1stSeparator", std::to_string(pattern.betweenTagsPosition()));
  file.Write(kRenameSection, "2ndSeparator", std::to_string(pattern.insideTagPosition()));
}

}  // namespace corvelle
