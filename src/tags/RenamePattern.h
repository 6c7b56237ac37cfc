// The renamer's construction set: six slots of field list and "activate" box, two separator lists.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace corvelle {

inline constexpr int kRenameSlotCount = 6;

// The entries of each slot's field list; a position indexes the six tag values in this order.
inline constexpr std::array<std::string_view, 6> kRenameFieldNames{
    "Title", "Artist", "Album", "Year", "Comment", "Genre"};

// The six entries of both separator lists, and the separator string each one stands for.
inline constexpr std::array<std::string_view, 6> kSeparatorListTexts{
    "_-_", "_ (underscore)", "-  (minus)", ". (dot)", "space", "blank"};
inline constexpr std::array<std::string_view, 6> kSeparatorStrings{"_-_", "_", "-", ".", " ", ""};

// The separator string of a list position; a position outside the list gives entry 0's "_-_".
std::string SeparatorString(int position);

struct RenameSlot {
  int field = 0;        // position in kRenameFieldNames
  bool active = false;  // the slot's "activate" box

  bool operator==(const RenameSlot&) const = default;
};

// The state of the renamer controls. Every setter keeps positions inside their lists: a
// position outside 0..5 selects entry 0, as a list that cannot show it would. An index that
// names no slot changes nothing.
class RenamePattern {
public:
  const std::array<RenameSlot, kRenameSlotCount>& Slots() const { return slots_; }

  void SetField(int slot, int position);
  void SetActive(int slot, bool active);

  // A slot's field list can be used exactly while its box is ticked.
  bool FieldListEnabled(int slot) const;

  // The list positions of "between Tags" and "in between every Tag".
  int betweenTagsPosition() const { return betweenTagsPosition_; }
  int insideTagPosition() const { return insideTagPosition_; }
  void SetBetweenTagsPosition(int position);
  void SetInsideTagPosition(int position);

  // The separator strings; choosing a list entry sets them at once.
  std::string betweenTags() const { return SeparatorString(betweenTagsPosition_); }
  std::string insideTag() const { return SeparatorString(insideTagPosition_); }

  // At least one slot is always active: with no box ticked, slot 0 is ticked and set to
  // "Title". Returns true when it had to do so.
  bool EnsureOneActive();

private:
  std::array<RenameSlot, kRenameSlotCount> slots_{};
  int betweenTagsPosition_ = 0;
  int insideTagPosition_ = 0;
};

}  // namespace corvelle
