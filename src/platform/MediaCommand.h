// The command texts of the media control ("open waveaudio!PATH alias sound", "play sound" ...)
// read into their parts, apart from any device.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvelle {

enum class MediaVerb { Open, Play, Stop, Close, StatusLength, StatusPosition };

struct MediaCommand {
  MediaVerb verb = MediaVerb::Play;
  std::string alias;    // in lower case: aliases match without regard to case
  std::string element;  // Open only: the file to open, as written (quotes removed)
};

// Reads one command text. Keywords and the alias match without regard to case; words are
// separated by blanks or tabs. The accepted forms:
//   open waveaudio!ELEMENT alias NAME     (also "waveaudio!ELEMENT" in double quotes)
//   play NAME | stop NAME | close NAME
//   status NAME length | status NAME position
// ELEMENT runs to the last " alias " of the text, less the one blank before "alias", so a
// path may hold blanks anywhere, even end in one, and hold the word "alias". nullopt for anything else: unknown words, missing or extra words, an empty
// element, a NUL character.
std::optional<MediaCommand> ParseMediaCommand(std::string_view text);

}  // namespace corvelle
