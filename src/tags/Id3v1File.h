// Reading, writing and removing the ID3v1 tag of an MP3 file.
#pragma once

#include <string>

#include "tags/Id3v1Tag.h"

namespace corvelle {

enum class TagOutcome { TooShort, NoTag, TagFound, Written, Refused, Removed, Failed };

// The two ways the programs treat a tagged file and a file under 128 bytes.
enum class TagMode {
  RefuseIfTagged,  // Corvelle: never writes over a tag; a file under 128 bytes fails
  Replace,         // Frondel: blanks an old tag; a file under 128 bytes is "too short"
};

struct TagResult {
  TagOutcome outcome = TagOutcome::Failed;
  // ReadTag, TagFound: the tag as displayed. WriteTag: the texts the boxes show afterwards,
  // cut to their fields once the block was built, else as typed. Otherwise empty.
  Id3v1Tag tag;
};

// TooShort (under 128 bytes), NoTag, TagFound or Failed. The file is opened with write access
// although only read, so a file the user may not write reads as Failed.
TagResult ReadTag(const std::string& path);

// Appends a new block behind the file's last byte; the file grows by 128 bytes and is never
// shortened. Written, Refused (RefuseIfTagged on a tagged file, nothing changed), TooShort
// (Replace, under 128 bytes) or Failed. Replace appends the new block before it blanks the
// old one, so a failed append leaves the file as it was, old tag included.
TagResult WriteTag(const std::string& path, const Id3v1Tag& typed, TagMode mode);

// Overwrites the tag's 128 bytes with blanks in place; the length stays. A file without a tag is
// left as it is (Removed: it has none afterwards either). Removed, TooShort (Replace mode, under
// 128 bytes) or Failed.
TagResult RemoveTag(const std::string& path, TagMode mode);

}  // namespace corvelle
