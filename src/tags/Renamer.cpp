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

constexpr std::string_view kMp3 = ".mp3";

// The longest counter suffix with its "_" (a 64-bit number has at most 20 digits).
constexpr std::size_t kLongestSuffix = 21;

}  // namespace

std::string RenameWalk::Key(const std::string& folder, std::string_view stem) {
  // A NUL cannot stand in a folder, so the pair is one unambiguous text.
  std::string key = folder;
  key += '\0';
  key += stem;
  return key;
}

unsigned long long RenameWalk::FirstSuffix(const std::string& folder,
                                           const std::string& stem) const {
  const auto found = firstSuffix_.find(Key(folder, stem));
  return found == firstSuffix_.end() ? 0 : found->second;
}

void RenameWalk::Took(const std::string& folder, const std::string& stem,
                      unsigned long long suffix) {
  firstSuffix_[Key(folder, stem)] = suffix + 1;
}

void RenameWalk::Freed(const std::string& folder, const std::string& fileName) {
  if (fileName.size() < kMp3.size() ||
      fileName.compare(fileName.size() - kMp3.size(), kMp3.size(), kMp3) != 0)
    return;
  const std::string_view base = std::string_view(fileName).substr(0, fileName.size() - kMp3.size());
  const auto lower = [this, &folder](std::string_view stem, unsigned long long suffix) {
    const auto found = firstSuffix_.find(Key(folder, stem));
    if (found != firstSuffix_.end() && suffix < found->second) found->second = suffix;
  };
  lower(base, 0);
  // "stem_n": n in decimal without a leading zero, as the renamer writes it.
  const std::size_t underscore = base.rfind('_');
  if (underscore == std::string_view::npos || underscore + 1 == base.size()) return;
  const std::string_view digits = base.substr(underscore + 1);
  if (digits.front() == '0' || digits.size() >= kLongestSuffix ||
      digits.find_first_not_of("0123456789") != std::string_view::npos)
    return;
  lower(base.substr(0, underscore), std::stoull(std::string(digits)));
}

RenameByTagResult RenameByTag(const std::string& path, const RenamePattern& pattern, TagMode mode,
                              const NoReplaceRename& rename, RenameWalk* walk) {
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
  const std::size_t nameLimit = FileNameLimit(folder.empty() ? "/" : folder);
  // Tested before the name is looked for, so that on a file system that tells letter case
  // apart a file whose name differs only in case is left alone too.
  if (SameIgnoringCase(JoinFolderFile(folder, RenameFileName(stem, 0, nameLimit)), path))
    return Outcome(RenameByTagOutcome::LeftInPlace);

  // A stem that a suffix could cut names its files by a shorter stem; the walk's memory, kept
  // by whole stems, stays out of that.
  RenameWalk* const memory =
      stem.size() + kLongestSuffix + kMp3.size() <= nameLimit ? walk : nullptr;
  for (unsigned long long n = memory != nullptr ? memory->FirstSuffix(folder, stem) : 0;; ++n) {
    const std::string target = JoinFolderFile(folder, RenameFileName(stem, n, nameLimit));
    const std::optional<bool> taken = OrdinaryFileAt(target);
    if (!taken) return Outcome(RenameByTagOutcome::Failed);
    if (*taken) continue;
    switch (rename(path, target)) {
      case RenameOutcome::Renamed:
        if (walk != nullptr) {
          if (memory != nullptr) memory->Took(folder, stem, n);
          walk->Freed(folder, fileName);
        }
        return {RenameByTagOutcome::Renamed, target};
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
