// Any bytes as corvelle.ini: the read, the save and load, and both programs' restore and save,
// whose second restore must read back what the save wrote.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "settings/CorvelleSettings.h"
#include "settings/FrondelSettings.h"
#include "settings/SettingsFile.h"

using namespace corvelle;

namespace {

// Any fixed rule will do, as long as a folder and its saved form ("c:" and "c:\") agree.
bool FolderExists(const std::string& path) { return path.find('x') == std::string::npos; }

std::string Mismatch(const std::string& before, const std::string& after) {
  std::size_t at = 0;
  while (at < before.size() && at < after.size() && before[at] == after[at]) ++at;
  const std::size_t from = at < 40 ? 0 : at - 40;
  return "first difference at byte " + std::to_string(at) + ": " +
         fuzz::Escaped(std::string_view(before).substr(from, 120)) + " became " +
         fuzz::Escaped(std::string_view(after).substr(from, 120));
}

// Reading what was written gives the same text: the file is a fixed point of read and write.
// Equal texts hold equal lines, so every key then reads the same as well.
void CheckTextSurvives(const SettingsFile& file, const char* what) {
  const std::string text = file.Text();
  const std::string again = SettingsFile::FromText(text).Text();
  FUZZ_CHECK(again == text, std::string(what) + ", " + Mismatch(text, again));
}

void CorvelleRoundTrip(const SettingsFile& original, PathStyle style) {
  SettingsFile file = original;
  CorvelleState first;
  RestoreCorvelleSettings(file, first, style, FolderExists);
  SaveCorvelleSettings(first, file, style);
  CheckTextSurvives(file, "Corvelle's save");

  SettingsFile second = SettingsFile::FromText(file.Text());
  CorvelleState restored;
  RestoreCorvelleSettings(second, restored, style, FolderExists);
  SaveCorvelleSettings(restored, second, style);
  FUZZ_CHECK(second.Text() == file.Text(),
             "Corvelle's second restore differs from what the save wrote, " +
                 Mismatch(file.Text(), second.Text()));
}

void FrondelRoundTrip(const SettingsFile& original, PathStyle style) {
  SettingsFile file = original;
  FrondelState first;
  RestoreFrondelSettings(file, first, style, FolderExists);
  SaveFrondelSettings(first, file);
  CheckTextSurvives(file, "Frondel's save");

  FrondelState restored;
  RestoreFrondelSettings(SettingsFile::FromText(file.Text()), restored, style, FolderExists);
  FUZZ_CHECK(restored.startFolder == first.startFolder, fuzz::Escaped(first.startFolder));
  FUZZ_CHECK(restored.renamePattern.betweenTagsPosition() == first.renamePattern.betweenTagsPosition() &&
                 restored.renamePattern.insideTagPosition() == first.renamePattern.insideTagPosition() &&
                 restored.renamePattern.Slots() == first.renamePattern.Slots(),
             "Frondel's second restore differs from what the save wrote");
}

// A value written under a key reads back whole, and the rest of the file survives the write.
void CheckWrite(const SettingsFile& original, std::string_view text) {
  const std::size_t end = text.find('\n');
  const std::string_view value = text.substr(0, end);
  const std::string_view key = end == std::string_view::npos ? "Fuzz" : text.substr(end + 1, 24);
  for (const std::string_view section : {std::string_view("Options"), kRenameSection}) {
    SettingsFile file = original;
    if (!file.Write(section, key, value)) continue;
    const std::string read = file.Read(section, key, "-", value.size() + 1);
    FUZZ_CHECK(read == value, "[" + std::string(section) + "] " + fuzz::Escaped(key) + "=" +
                                  fuzz::Escaped(value) + " read back as " + fuzz::Escaped(read));
    CheckTextSurvives(file, "a write");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  const SettingsFile parsed = SettingsFile::FromText(text);
  CheckTextSurvives(parsed, "the file as read");

  // The file on disk: Load reads what FromText reads, and Save writes what Text gives.
  const std::string path = fuzz::WriteFile("corvelle.ini", text);
  const SettingsFile loaded = SettingsFile::Load(path);
  FUZZ_CHECK(loaded.Text() == parsed.Text(), Mismatch(parsed.Text(), loaded.Text()));
  FUZZ_CHECK(loaded.Save(path), "the save failed");
  FUZZ_CHECK(SettingsFile::Load(path).Text() == parsed.Text(), "the saved file reads differently");

  for (const PathStyle style : {PathStyle::Posix, PathStyle::Windows}) {
    CorvelleRoundTrip(parsed, style);
    FrondelRoundTrip(parsed, style);
  }
  CheckWrite(parsed, text);
  return 0;
}
