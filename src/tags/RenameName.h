// The names the renamer builds: one tag text cleaned for a file name, the stem, the preview sample.
#pragma once

#include <array>
#include <string>

#include "tags/RenamePattern.h"

namespace corvelle {

// Replaces, in this order, every "/", "\", ":", "*", "?", '"', "<", ">", "|" and then every
// blank by Separator. A non-empty Separator written twice is then deleted in one left-to-right
// pass, which takes the blank fill of a fixed-width field away (a run of two separators goes
// completely, three leave one), and finally one trailing Separator is dropped.
std::string Resized_Tag(const std::string& tagger, const std::string& Separator);

// The six values the field positions index: title, artist, album, year, comment, genre name.
using RenameFieldValues = std::array<std::string, kRenameFieldNames.size()>;

// The values named by the active slots, in slot order, joined by betweenTags. Only a text longer
// than betweenTags loses its final betweenTags, so with every value empty the stem is the
// separator itself.
std::string RenameStem(const RenameFieldValues& values, const RenamePattern& pattern);

// The sample the preview box shows: "The", insideTag and the field's list text for each active
// slot, joined as a stem is, then ".mp3" (left off when nothing was cut, as with no active slot).
std::string PreviewName(const RenamePattern& pattern);

}  // namespace corvelle
