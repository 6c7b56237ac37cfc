// Reading the media control's command texts.
#include "platform/MediaCommand.h"

#include <vector>

namespace corvelle {
namespace {

// Splits a command text into verb, alias and element without touching a device. ParseMediaCommand
// trims the text and takes its first word as the verb; "open" goes to ParseOpen, which works from
// the end because the element may hold blanks, while the other verbs are split into words and
// counted. The helpers pass views into the caller's text, but the returned command holds its own
// strings and so outlives that text.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Changes only A to Z, whatever the locale, so the bytes of accented UTF-8 letters pass through
// unaltered and still match only themselves.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = Lower(c);
  return lowered;
}

// Only `word` is lowered, so `keyword` must be given in lower case.
bool SameWord(std::string_view word, std::string_view keyword) {
  if (word.size() != keyword.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (Lower(word[i]) != keyword[i]) return false;
  return true;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    const std::size_t begin = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    // Trailing blanks leave `i` equal to `begin`, and the test keeps them from adding an empty
    // word.
    if (i > begin) words.push_back(text.substr(begin, i - begin));
  }
  return words;
}

// "waveaudio!ELEMENT alias NAME" (the text after "open").
std::optional<MediaCommand> ParseOpen(std::string_view rest) {
  // The alias is the last word, and the word before it is "alias".
  const std::size_t nameStart = rest.find_last_of(" \t");
  // The caller has trimmed `rest`, so its last blank stands right before the name. For
  // `waveaudio!/a b.wav alias Sound` the name is "Sound", beforeName ends in "alias", and the
  // device left is `waveaudio!/a b.wav`.
  if (nameStart == std::string_view::npos) return std::nullopt;
  const std::string_view name = rest.substr(nameStart + 1);
  const std::string_view beforeName = Trimmed(rest.substr(0, nameStart));
  constexpr std::string_view kAlias = "alias";
  // The size test comes first so that the subtractions below cannot wrap round, and it also
  // ensures there is a character before "alias" to check.
  if (beforeName.size() <= kAlias.size() ||
      !SameWord(beforeName.substr(beforeName.size() - kAlias.size()), kAlias) ||
      !IsBlank(beforeName[beforeName.size() - kAlias.size() - 1]))
    return std::nullopt;
  // One blank separates the element from "alias": a file name may itself end in blanks.
  std::string_view device = beforeName.substr(0, beforeName.size() - kAlias.size() - 1);

  // Trimming serves only the search for quotes; an unquoted device keeps its trailing blanks.
  const std::string_view quoted = Trimmed(device);
  // Two characters at least, or a lone quote would count as both the opening and the closing one.
  if (quoted.size() >= 2 && quoted.front() == '"' && quoted.back() == '"')
    device = quoted.substr(1, quoted.size() - 2);
  constexpr std::string_view kWaveAudio = "waveaudio!";
  // A device of exactly the prefix's 10 characters has an empty element and is refused.
  if (device.size() <= kWaveAudio.size() || !SameWord(device.substr(0, kWaveAudio.size()), kWaveAudio))
    return std::nullopt;
  const std::string_view element = device.substr(kWaveAudio.size());
  return MediaCommand{MediaVerb::Open, Lowered(name), std::string(element)};
}

}  // namespace

std::optional<MediaCommand> ParseMediaCommand(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  text = Trimmed(text);
  const std::size_t verbEnd = text.find_first_of(" \t");
  // The text is already trimmed, so no blank means a single word, and each form needs more than a
  // verb.
  if (verbEnd == std::string_view::npos) return std::nullopt;
  const std::string_view verb = text.substr(0, verbEnd);
  const std::string_view rest = Trimmed(text.substr(verbEnd));
  if (SameWord(verb, "open")) return ParseOpen(rest);

  const std::vector<std::string_view> words = Words(rest);
  if (words.empty()) return std::nullopt;
  MediaCommand command;
  command.alias = Lowered(words[0]);
  if (SameWord(verb, "status")) {
    if (words.size() != 2) return std::nullopt;
    if (SameWord(words[1], "length")) {
      command.verb = MediaVerb::StatusLength;
    } else if (SameWord(words[1], "position")) {
      command.verb = MediaVerb::StatusPosition;
    } else {
      return std::nullopt;
    }
    return command;
  }
  if (words.size() != 1) return std::nullopt;
  if (SameWord(verb, "play")) {
    command.verb = MediaVerb::Play;
  } else if (SameWord(verb, "stop")) {
    command.verb = MediaVerb::Stop;
  } else if (SameWord(verb, "close")) {
    command.verb = MediaVerb::Close;
  } else {
    return std::nullopt;
  }
  return command;
}

}  // namespace corvelle
