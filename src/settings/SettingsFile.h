// corvelle.ini in memory: profile-style reads and writes, and the atomic save.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corvelle {

// An INI text read once, changed in memory and saved once.
//
// Reading: section and key names match without regard to (ASCII) case, trimmed of blanks
// (space, tab). Lines are trimmed; ";" starts a comment; "[name]" opens a section; "key=value"
// splits at the first "=" with the blanks around it dropped; a line with neither holds no value.
// Lines before the first section belong to none. The first section of a name and the first key
// of a name inside it win; later duplicates are kept in the text but never read. A value wrapped
// in one matching pair of " or ' loses the pair. A line ends at LF, with every CR in front of
// the LF dropped (CR LF, CR CR LF); the UTF-8 byte-order marks at the start are skipped, however
// many; any other bytes are kept as they are. So a text reads the same before and after a save.
//
// Writing touches the line a read would return (first section, first key in it) and rewrites
// it in place as "key=value"; a missing key goes after the last key line of that section (so
// blank and comment lines that end the section stay behind it); a missing section is appended
// at the end with no blank line before it. The text is saved with LF line ends.
class SettingsFile {
public:
  SettingsFile() = default;

  // A missing or unreadable file (or a folder) gives an empty file; never throws.
  static SettingsFile Load(const std::filesystem::path& file);
  static SettingsFile FromText(std::string_view text);

  // The profile read with a buffer of `capacity` characters: the stored value (also when
  // empty), else `defaultValue`, ended at a NUL byte and cut to at most capacity - 1
  // characters, as the caller of the Windows call keeps it. A character is one
  // well-formed UTF-8 sequence, or a single byte where the bytes are not well-formed UTF-8,
  // so a cut never splits a character.
  std::string Read(std::string_view section, std::string_view key,
                   std::string_view defaultValue, std::size_t capacity) const;

  // Stores `value` so that Read gives it back whole: a value that begins or ends with a
  // blank, or is itself wrapped in matching quotes, is written inside "...". Refuses (false,
  // nothing changed) an empty section or key, a line break or NUL anywhere, "]" in the section,
  // "=" in the key or a key starting with ";" or "[": those would change other lines on reading.
  bool Write(std::string_view section, std::string_view key, std::string_view value);

  // Writes a temporary file in the target's folder (made when missing), flushes it to disk
  // and renames it over the target, so a failure or crash leaves the old file intact. The
  // temporary files of earlier saves that were killed before their rename (ours, unlocked and
  // untouched for a moment) are removed first.
  // A symbolic link is followed: its target is replaced, the link stays.
  bool Save(const std::filesystem::path& file) const;

  // The whole text as Save writes it: every line ended by LF.
  std::string Text() const;

private:
  std::vector<std::string> lines_;
};

}  // namespace corvelle
