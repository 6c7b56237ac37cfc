// Any text as a media control command: a command read is written back in the canonical form and
// reads the same again, and letter case never changes what a text means.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/MediaCommand.h"

using namespace corvelle;

namespace {

// Changes only the ASCII letters a to z, whatever the locale, so bytes of 0x80 and above pass
// through as they are.
std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The quoted form of open keeps blanks at the ends of the element.
std::string Canonical(const MediaCommand& command) {
  switch (command.verb) {
    // Element "a.wav" with alias "s" becomes: open "waveaudio!a.wav" alias s.
    case MediaVerb::Open: return "open \"waveaudio!" + command.element + "\" alias " + command.alias;
    case MediaVerb::Play: return "play " + command.alias;
    case MediaVerb::Stop: return "stop " + command.alias;
    case MediaVerb::Close: return "close " + command.alias;
    case MediaVerb::StatusLength: return "status " + command.alias + " length";
    case MediaVerb::StatusPosition: return "status " + command.alias + " position";
  }
  return {};
}

// Compares the element byte for byte, so a round trip that changed its letter case would count as
// a difference.
bool Same(const MediaCommand& a, const MediaCommand& b) {
  return a.verb == b.verb && a.alias == b.alias && a.element == b.element;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(fuzz::AsText(data, size));
  const std::optional<MediaCommand> command = ParseMediaCommand(text);
  const std::optional<MediaCommand> upper = ParseMediaCommand(Upper(text));
  // Once this check and the return below are passed, both optionals hold a value; the later uses
  // of upper-> rely on that.
  FUZZ_CHECK(command.has_value() == upper.has_value(), "letter case decides: " + fuzz::Escaped(text));
  if (!command) return 0;

  // Canonical writes the alias without quotes, so a blank inside it would split it into two words.
  FUZZ_CHECK(!command->alias.empty() && command->alias.find_first_of(" \t") == std::string::npos,
             "alias " + fuzz::Escaped(command->alias));
  FUZZ_CHECK(command->alias == [&] {
    std::string lowered = command->alias;
    for (char& c : lowered)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lowered;
  }(), "an alias not in lower case: " + fuzz::Escaped(command->alias));
  // Both sides are bools: open must have an element, and every other verb must leave it empty.
  FUZZ_CHECK((command->verb == MediaVerb::Open) == !command->element.empty(), "element " + fuzz::Escaped(command->element));
  // The alias is lower case in both readings and compares directly, but the element keeps the case
  // it was typed in: "a.wav" must come back as "A.WAV".
  FUZZ_CHECK(upper->verb == command->verb && upper->alias == command->alias &&
                 upper->element == Upper(command->element),
             "the upper-case text reads differently: " + fuzz::Escaped(text));

  const std::string canonical = Canonical(*command);
  const std::optional<MediaCommand> again = ParseMediaCommand(canonical);
  FUZZ_CHECK(again && Same(*again, *command),
             fuzz::Escaped(text) + " written as " + fuzz::Escaped(canonical) + " reads differently");
  return 0;
}
