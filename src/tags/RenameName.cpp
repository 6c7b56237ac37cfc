// Cleaning tag texts for file names, joining the active slots, and the preview sample.
#include "tags/RenameName.h"

#include <string_view>

#include "common/StringReplace.h"

namespace corvelle {
namespace {

// The characters a file name may not hold; the blank goes last.
constexpr std::array<std::string_view, 10> kReplacedByTheSeparator{
    "/", "\\", ":", "*", "?", "\"", "<", ">", "|", " "};

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Every active slot's value followed by betweenTags; true in `cut` when the final separator
// came off.
std::string JoinActiveSlots(const RenameFieldValues& values, const RenamePattern& pattern,
                            bool& cut) {
  const std::string betweenTags = pattern.betweenTags();
  std::string text;
  for (const RenameSlot& slot : pattern.Slots()) {
    if (!slot.active) continue;
    text += values[static_cast<std::size_t>(slot.field)];
    text += betweenTags;
  }
  cut = text.size() > betweenTags.size();
  if (cut) text.resize(text.size() - betweenTags.size());
  return text;
}

}  // namespace

std::string Resized_Tag(const std::string& tagger, const std::string& Separator) {
  std::string text = tagger;
  for (std::string_view character : kReplacedByTheSeparator)
    text = dustr_sReplaceAll(text, std::string(character), Separator, true);
  if (Separator.empty()) return text;
  text = dustr_sReplaceAll(text, Separator + Separator, "", true);
  if (EndsWith(text, Separator)) text.resize(text.size() - Separator.size());
  return text;
}

std::string RenameStem(const RenameFieldValues& values, const RenamePattern& pattern) {
  bool cut = false;
  return JoinActiveSlots(values, pattern, cut);
}

std::string PreviewName(const RenamePattern& pattern) {
  RenameFieldValues samples;
  for (std::size_t field = 0; field < samples.size(); ++field)
    samples[field] = "The" + pattern.insideTag() + std::string(kRenameFieldNames[field]);
  bool cut = false;
  std::string text = JoinActiveSlots(samples, pattern, cut);
  if (cut) text += ".mp3";
  return text;
}

}  // namespace corvelle
