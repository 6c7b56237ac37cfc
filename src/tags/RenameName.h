// The names the renamer builds: one tag text cleaned for a file name, the stem, the preview sample.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "tags/RenamePattern.h"

namespace corvelle {

// Replaces, in this order, every "/", "\", ":", "*", "?", '"', "<", ">", "|", every control
// character (1 to 31, 127 and U+0080..U+009F) and then every blank by Separator. A non-empty Separator written twice is then deleted in one left-to-right
// pass, which takes the blank fill of a fixed-width field away (a run of two separators goes
// completely, three leave one), and finally one trailing Separator is dropped.
std::string Resized_Tag(const std::string& tagger, const std::string& Separator);

// The six values the field positions index: title, artist, album, year, comment, genre name.
using RenameFieldValues = std::array<std::string, kRenameFieldNames.size()>;

// The values named by the active slots, in slot order, joined by betweenTags. Only a text longer
// than betweenTags loses its final betweenTags, so with every value empty the stem is the
// separator itself.
std::string RenameStem(const RenameFieldValues& values, const RenamePattern& pattern);

// The file names take at most this many bytes where the folder's own limit is not asked.
inline constexpr std::size_t kCommonNameLimit = 255;

// The name of a stem with its counter suffix ("_1", "_2" ...; none for 0) and ".mp3", the stem
// cut at a whole character so that the name takes at most nameLimit bytes (NAME_MAX of the
// folder); an empty stem or one that starts with "." starts with "_" instead, so that the file
// never becomes hidden. The renamer and the preview both name files through this.
std::string RenameFileName(std::string_view stem, unsigned long long suffix,
                           std::size_t nameLimit = kCommonNameLimit);

// The sample the preview box shows: "The" and the field's list text for each active slot,
// cleaned as a tag text is (with insideTag) and joined as a stem is, then named as a file is
// (".mp3" left off when nothing was cut, as with no active slot).
std::string PreviewName(const RenamePattern& pattern, std::size_t nameLimit = kCommonNameLimit);

}  // namespace corvelle
