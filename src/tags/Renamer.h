// Renaming an MP3 file from its tag: the name the pattern makes, the own-name test, the suffixes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/RenameNoReplace.h"
#include "tags/Id3v1File.h"
#include "tags/RenamePattern.h"

namespace corvelle {

enum class RenameByTagOutcome {
  Renamed,      // the file bears its new name, newPath
  LeftInPlace,  // no tag, or the file already bears the name (letter case aside)
  TooShort,     // under 128 bytes, in Frondel's mode only
  Failed,       // any error reading the tag, testing a name or renaming; the file is untouched
};

struct RenameByTagResult {
  RenameByTagOutcome outcome = RenameByTagOutcome::Failed;
  std::string newPath;  // Renamed only
};

// One Rename-all walk's memory: for each stem (in its folder) the first counter suffix that may
// still be free, so that many files with equal tags do not test every name the walk has given
// already. A name the walk frees again (a file renamed away from it) lowers its stem's mark, so
// a walk gives the same names with it as without it. Names that other programs free meanwhile
// are not seen: the walk then takes a later free suffix instead.
class RenameWalk {
 public:
  // The first suffix to test for the name stem + ".mp3" in folder (0 for the bare name).
  unsigned long long FirstSuffix(const std::string& folder, const std::string& stem) const;
  // stem took that suffix: the next file of the stem starts after it.
  void Took(const std::string& folder, const std::string& stem, unsigned long long suffix);
  // A file left this name; its stem may take it again.
  void Freed(const std::string& folder, const std::string& fileName);

 private:
  static std::string Key(const std::string& folder, std::string_view stem);
  std::unordered_map<std::string, unsigned long long> firstSuffix_;
};

// A rename that never replaces an existing name; the programs pass RenameNoReplace.
using NoReplaceRename =
    std::function<RenameOutcome(const std::string& from, const std::string& to)>;

// Builds the stem from the tag (texts as displayed, each through Resized_Tag with the pattern's
// insideTag, joined by betweenTags; a genre code outside the table gives the empty text) and
// renames the file to stem + ".mp3" in its folder; the stem is cut at a whole character where
// the name would pass the folder's file name limit (RenameFileName). A candidate equal to the path without regard
// to letter case leaves the file in place. A name an ordinary file holds is skipped for
// stem_1.mp3, stem_2.mp3 ... (these are not compared with the path, so the file's own suffixed
// name counts as taken). A name taken between the test and the rename moves on to the next
// suffix; a name held by anything but an ordinary file (a folder) makes the rename fail.
// `mode` decides a file under 128 bytes: Replace gives TooShort, RefuseIfTagged Failed.
// A Rename-all walk passes its memory in `walk`, which the call keeps up to date.
RenameByTagResult RenameByTag(const std::string& path, const RenamePattern& pattern, TagMode mode,
                              const NoReplaceRename& rename, RenameWalk* walk = nullptr);

}  // namespace corvelle
