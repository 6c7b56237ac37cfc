// Left-to-right replacement of non-overlapping occurrences.
#include "common/StringReplace.h"

#include <cctype>

namespace corvelle {
namespace {

bool SameAt(const std::string& text, std::size_t at, const std::string& part, bool exact) {
  for (std::size_t i = 0; i < part.size(); ++i) {
    // toupper is undefined for negative values other than EOF, which a plain char above 127 can
    // be, hence the casts.
    const unsigned char a = static_cast<unsigned char>(text[at + i]);
    const unsigned char b = static_cast<unsigned char>(part[i]);
    if (exact ? a != b : std::toupper(a) != std::toupper(b)) return false;
  }
  return true;
}

}  // namespace

std::string dustr_sReplaceAll(const std::string& sOrigString, const std::string& sOldString,
                              const std::string& sNewString, bool tfCaseSensitive) {
  if (sOrigString.empty() || sOldString.empty() || sOrigString.size() < sOldString.size())
    return sOrigString;
  std::string result;
  result.reserve(sOrigString.size());
  std::size_t p = 0;
  while (p < sOrigString.size()) {
    // SameAt checks no bounds itself, so the remaining length has to be tested first.
    if (sOrigString.size() - p >= sOldString.size() &&
        SameAt(sOrigString, p, sOldString, tfCaseSensitive)) {
      result += sNewString;
      // Stepping over the whole match keeps occurrences from overlapping: "aaa" with "aa" replaced
      // by "b" gives "ba".
      p += sOldString.size();
    } else {
      result += sOrigString[p];
      ++p;
    }
  }
  return result;
}

}  // namespace corvelle
