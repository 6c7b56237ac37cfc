// Cleaning tag texts for file names, joining the active slots, and the preview sample.
#include "tags/RenameName.h"

#include <string_view>
#include <vector>

#include "common/StringReplace.h"
#include "common/Utf8.h"

namespace corvelle {
namespace {

// The characters a file name may not hold on some file system, then the control characters
// (1 to 31, 127 and the C1 controls U+0080..U+009F, which the tag bytes the code page leaves
// unassigned decode to), which no name should: a newline in a name breaks every list that shows
// it. The blank goes last.
constexpr std::array<std::string_view, 9> kForbiddenInNames{"/", "\\", ":", "*", "?",
                                                            "\"", "<", ">", "|"};

const std::vector<std::string>& ReplacedByTheSeparator() {
  static const std::vector<std::string> replaced = [] {
    std::vector<std::string> characters(kForbiddenInNames.begin(), kForbiddenInNames.end());
    for (char c = 1; c < 32; ++c) characters.emplace_back(1, c);
    characters.emplace_back(1, '\x7F');
    for (char c = '\x80'; c <= '\x9F'; ++c) characters.push_back(std::string("\xC2") + c);
    characters.emplace_back(" ");
    return characters;
  }();
  return replaced;
}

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
  for (const std::string& character : ReplacedByTheSeparator())
    if (text.find(character) != std::string::npos)
      text = dustr_sReplaceAll(text, character, Separator, true);
  if (Separator.empty()) return text;
  text = dustr_sReplaceAll(text, Separator + Separator, "", true);
  if (EndsWith(text, Separator)) text.resize(text.size() - Separator.size());
  return text;
}

std::string RenameStem(const RenameFieldValues& values, const RenamePattern& pattern) {
  bool cut = false;
  return JoinActiveSlots(values, pattern, cut);
}

std::string RenameFileName(std::string_view stem, unsigned long long suffix,
                           std::size_t nameLimit) {
  const std::string end = (suffix == 0 ? std::string() : "_" + std::to_string(suffix)) + ".mp3";
  const std::size_t room = nameLimit > end.size() ? nameLimit - end.size() : 0;
  std::string kept(Utf8PrefixWithin(stem, room));
  // A name that starts with a dot is hidden here: the renamed file would vanish from the lists.
  if (room > 0 && kept.empty()) kept = "_";
  if (!kept.empty() && kept.front() == '.') kept.front() = '_';
  return kept + end;
}

std::string PreviewName(const RenamePattern& pattern, std::size_t nameLimit) {
  RenameFieldValues samples;
  for (std::size_t field = 0; field < samples.size(); ++field)
    samples[field] =
        Resized_Tag("The " + std::string(kRenameFieldNames[field]), pattern.insideTag());
  bool cut = false;
  const std::string text = JoinActiveSlots(samples, pattern, cut);
  return cut ? RenameFileName(text, 0, nameLimit) : text;
}

}  // namespace corvelle
