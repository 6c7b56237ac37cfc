// The renamer's construction set: list positions kept in range, the one-active-slot rule.
#include "tags/RenamePattern.h"

#include <algorithm>

namespace corvelle {
namespace {

// Keeps the renamer's choices as list positions that stay valid indexes, because the setters send
// each one through the same range check. Separator texts are looked up from the positions when
// asked for. SetActive may clear the last active slot, so the one-active rule holds only after
// EnsureOneActive has run.
int ListPosition(int position, std::size_t entries) {
  // With six entries 5 stays 5, while 6 and -1 become 0.
  return position >= 0 && static_cast<std::size_t>(position) < entries ? position : 0;
}

bool IsSlot(int slot) { return slot >= 0 && slot < kRenameSlotCount; }

}  // namespace

std::string SeparatorString(int position) {
  return std::string(kSeparatorStrings[ListPosition(position, kSeparatorStrings.size())]);
}

void RenamePattern::SetField(int slot, int position) {
  if (IsSlot(slot)) slots_[slot].field = ListPosition(position, kRenameFieldNames.size());
}

void RenamePattern::SetActive(int slot, bool active) {
  if (IsSlot(slot)) slots_[slot].active = active;
}

bool RenamePattern::FieldListEnabled(int slot) const { return IsSlot(slot) && slots_[slot].active; }

void RenamePattern::SetBetweenTagsPosition(int position) {
  betweenTagsPosition_ = ListPosition(position, kSeparatorStrings.size());
}

void RenamePattern::SetInsideTagPosition(int position) {
  insideTagPosition_ = ListPosition(position, kSeparatorStrings.size());
}

bool RenamePattern::EnsureOneActive() {
  const bool anyActive =
      std::any_of(slots_.begin(), slots_.end(), [](const RenameSlot& s) { return s.active; });
  if (anyActive) return false;
  slots_[0].active = true;
  // Slot 0's earlier field choice is lost here; the other slots keep theirs.
  slots_[0].field = 0;
  return true;
}

}  // namespace corvelle
