// Renaming an MP3 file from its tag: the name the pattern makes, the own-name test, the suffixes.
#pragma once

#include <functional>
#include <string>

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

// A rename that never replaces an existing name; the programs pass RenameNoReplace.
using NoReplaceRename =
    std::function<RenameOutcome(const std::string& from, const std::string& to)>;

// Builds the stem from the tag (texts as displayed, each through Resized_Tag with the pattern's
// insideTag, joined by betweenTags; a genre code outside the table gives the empty text) and
// renames the file to stem + ".mp3" in its folder. A candidate equal to the path without regard
// to letter case leaves the file in place. A name an ordinary file holds is skipped for
// stem_1.mp3, stem_2.mp3 ... (these are not compared with the path, so the file's own suffixed
// name counts as taken). A name taken between the test and the rename moves on to the next
// suffix; a name held by anything but an ordinary file (a folder) makes the rename fail.
// `mode` decides a file under 128 bytes: Replace gives TooShort, RefuseIfTagged Failed.
RenameByTagResult RenameByTag(const std::string& path, const RenamePattern& pattern, TagMode mode,
                              const NoReplaceRename& rename);

}  // namespace corvelle
