// RenameByTag: tag values to a free file name, renamed without ever replacing a file.
#include "tags/Renamer.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/FileSpec.h"
#include "common/Utf8.h"
#include "tags/GenreTable.h"
#include "tags/RenameName.h"

namespace corvelle {
namespace {

// The upper-case partner of a letter of the code page the tag texts come from; names compare
// without regard to case as the system the programs came from compares file names.
char32_t UpperCase(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // à..þ, not ÷
  switch (c) {
    case 0xFF: return 0x178;   // ÿ
    case 0x161: return 0x160;  // š
    case 0x153: return 0x152;  // œ
    case 0x17E: return 0x17D;  // ž
    default: return c;
  }
}

// The code points of a UTF-8 text, upper-cased; a byte that starts no valid sequence stands for
// itself above the code point range, so that it only ever equals the same byte.
std::vector<char32_t> FoldedCase(std::string_view utf8) {
  std::vector<char32_t> folded;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = 0;
    if (NextUtf8CodePoint(utf8, i, c)) {
      folded.push_back(UpperCase(c));
    } else {
      folded.push_back(0x110000 + static_cast<unsigned char>(utf8[i]));
      ++i;
    }
  }
  return folded;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return FoldedCase(a) == FoldedCase(b);
}

// True when an ordinary file (or a link to one) holds the name, false when nothing or something
// else does; nothing on an error of the test itself.
std::optional<bool> OrdinaryFileAt(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return false;
  if (error) return std::nullopt;
  return status.type() == std::filesystem::file_type::regular;
}

RenameFieldValues FieldValues(const Id3v1Tag& tag) {
  const std::optional<std::string_view> genre =
      GenreTable::ForList(GenreListOrder::Corvelle).NameOfCode(tag.genre);
  return {tag.title, tag.artist, tag.album, tag.year, tag.comment,
          genre ? std::string(*genre) : std::string()};
}

RenameByTagResult Outcome(RenameByTagOutcome outcome) { return {outcome, {}}; }

}  // namespace

RenameByTagResult RenameByTag(const std::string& path, const RenamePattern& pattern, TagMode mode,
                              const NoReplaceRename& rename) {
  const TagResult read = ReadTag(path);
  switch (read.outcome) {
    case TagOutcome::TagFound: break;
    case TagOutcome::NoTag: return Outcome(RenameByTagOutcome::LeftInPlace);
    case TagOutcome::TooShort:
      return Outcome(mode == TagMode::Replace ? RenameByTagOutcome::TooShort
                                              : RenameByTagOutcome::Failed);
    default: return Outcome(RenameByTagOutcome::Failed);
  }

  RenameFieldValues values = FieldValues(read.tag);
  for (std::string& value : values) value = Resized_Tag(value, pattern.insideTag());
  const std::string stem = RenameStem(values, pattern);

  std::string folder;
  std::string fileName;
  dufile_SplitFileSpec(path, folder, fileName);
  // Tested before the name is looked for, so that on a file system that tells letter case
  // apart a file whose name differs only in case is left alone too.
  if (SameIgnoringCase(JoinFolderFile(folder, stem + ".mp3"), path))
    return Outcome(RenameByTagOutcome::LeftInPlace);

  for (unsigned long long n = 0;; ++n) {
    const std::string target =
        JoinFolderFile(folder, n == 0 ? stem + ".mp3" : stem + "_" + std::to_string(n) + ".mp3");
    const std::optional<bool> taken = OrdinaryFileAt(target);
    if (!taken) return Outcome(RenameByTagOutcome::Failed);
    if (*taken) continue;
    switch (rename(path, target)) {
      case RenameOutcome::Renamed: return {RenameByTagOutcome::Renamed, target};
      case RenameOutcome::TargetExists:
        // A file that appeared since the test moves on to the next suffix; a folder or other
        // entry the test does not count as a file makes the rename fail.
        if (OrdinaryFileAt(target).value_or(false)) continue;
        return Outcome(RenameByTagOutcome::Failed);
      case RenameOutcome::Failed: return Outcome(RenameByTagOutcome::Failed);
    }
  }
}

}  // namespace corvelle
