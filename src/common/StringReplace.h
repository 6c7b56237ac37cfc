// Left-to-right replacement of non-overlapping occurrences.
#pragma once

#include <string>

namespace corvelle {

// Returns sOrigString unchanged when it is empty, when sOldString is empty or when sOrigString
// is shorter than sOldString. Otherwise replaces, left to right, every non-overlapping occurrence
// (exact when tfCaseSensitive, after upper-casing both sides when not); inserted text is never
// searched again.
std::string dustr_sReplaceAll(const std::string& sOrigString, const std::string& sOldString,
                              const std::string& sNewString, bool tfCaseSensitive);

}  // namespace corvelle
