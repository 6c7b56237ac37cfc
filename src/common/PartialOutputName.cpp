// Making and recognising the encoders' hidden partial output names.
#include "common/PartialOutputName.h"

#include <cstdlib>
#include <string_view>

namespace corvelle {
namespace {

// Making and recognising a name both cut here, so they have to share this value. With another one,
// partial files already on disk for longer names would no longer be recognised.
constexpr std::size_t kKeptNameBytes = 200;
constexpr char kSuffix[] = ".part";

// An empty range fails, so a name with nothing between two dots has no valid number.
bool AllDigits(const std::string& text, std::size_t from, std::size_t to) {
  if (from >= to) return false;
  for (std::size_t i = from; i < to; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

}  // namespace

std::string PartialOutputName(const std::string& outputFileName, std::int64_t processId,
                              std::uint64_t counter) {
  return "." + outputFileName.substr(0, kKeptNameBytes) + "." + std::to_string(processId) + "." +
         std::to_string(counter) + kSuffix;
}

bool IsPartialOutputOf(const std::string& entryName, const std::string& outputFileName) {
  const std::string head = "." + outputFileName.substr(0, kKeptNameBytes) + ".";
  const std::string suffix = kSuffix;
  // The 3 is the shortest "PID.N", one digit on each side of a dot. The size test comes first
  // because the subtraction in the suffix test would wrap on a shorter name.
  if (entryName.size() < head.size() + suffix.size() + 3 || entryName.rfind(head, 0) != 0 ||
      entryName.compare(entryName.size() - suffix.size(), suffix.size(), suffix) != 0)
    return false;
  // PID "." N between the head and the suffix.
  const std::size_t numbersEnd = entryName.size() - suffix.size();
  // The first dot after the head ends the id; any further dot lands in the second range and fails
  // AllDigits.
  const std::size_t dot = entryName.find('.', head.size());
  return dot != std::string::npos && dot < numbersEnd && AllDigits(entryName, head.size(), dot) &&
         AllDigits(entryName, dot + 1, numbersEnd);
}

std::string OutputNameOfPartial(const std::string& entryName) {
  const std::string_view text(entryName);
  const std::string_view suffix = kSuffix;
  if (text.size() <= suffix.size() + 1 || text.front() != '.' || !text.ends_with(suffix))
    return {};
  std::string_view rest = text.substr(1, text.size() - 1 - suffix.size());  // NAME.PID.N
  // Cut from the right, as NAME may hold dots itself: "S~1.mp3.4711.0" loses ".0", then ".4711".
  for (int dots = 0; dots < 2; ++dots) {
    const std::size_t dot = rest.rfind('.');
    if (dot == std::string_view::npos) return {};
    rest = rest.substr(0, dot);
  }
  std::string name(rest);
  // The cuts above did not look at digits; this check turns away a name such as ".a.mp3.x.0.part".
  return IsPartialOutputOf(entryName, name) ? name : std::string();
}

// The 2 skips the dots around the name: in ".S~1.mp3.4711.0.part" the name has 7 bytes, so reading
// starts at offset 9 and strtoll stops at the dot after 4711.
std::optional<std::int64_t> WriterOfPartial(const std::string& entryName) {
  const std::string name = OutputNameOfPartial(entryName);
  if (name.empty()) return std::nullopt;
  // ".NAME." is followed by the digits of the id.
  return std::strtoll(entryName.c_str() + name.size() + 2, nullptr, 10);
}

}  // namespace corvelle
