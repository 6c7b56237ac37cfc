// Construction sets for the renamer tests, written as the fields of the active slots.
#pragma once

#include <vector>

#include "tags/RenamePattern.h"

namespace corvelle::fixture {

// Slots 0.. take the fields in order and are ticked; the rest stay off. The separators are
// list positions (0 "_-_", 1 "_", 2 "-", 3 ".", 4 blank, 5 nothing).
inline RenamePattern Pattern(const std::vector<int>& fields, int betweenTags, int insideTag) {
  RenamePattern pattern;
  for (std::size_t slot = 0; slot < fields.size(); ++slot) {
    pattern.SetField(static_cast<int>(slot), fields[slot]);
    pattern.SetActive(static_cast<int>(slot), true);
  }
  pattern.SetBetweenTagsPosition(betweenTags);
  pattern.SetInsideTagPosition(insideTag);
  return pattern;
}

}  // namespace corvelle::fixture
