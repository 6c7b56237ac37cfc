// Reading the media control's command texts: the forms the preview sends and what is refused.
#include "platform/MediaCommand.h"

#include <gtest/gtest.h>

#include <string>

namespace corvelle {
namespace {

// Feeds command texts to ParseMediaCommand and checks the optional it returns. One table holds
// texts that must yield a verb, an alias and, for an open, a path; one list holds texts that must
// yield nothing. Each loop sets the text as its trace, so a failure names the row that broke.
TEST(MediaCommand, ReadsEveryFormThePreviewSends) {
  struct Case {
    std::string text;
    MediaVerb verb;
    // Expected in lower case however it was sent: "Sound" and "SOUND" both come back as "sound".
    std::string alias;
    // Filled just for Open, with the prefix and the enclosing quotes taken off but letter case,
    // inner quotes and a trailing blank kept.
    std::string element;
  };
  const Case cases[] = {
      {"open waveaudio!/music/TRACK01.WAV alias sound", MediaVerb::Open, "sound",
       "/music/TRACK01.WAV"},
      {"open waveaudio!C:\\MUSIC\\TRACK01.WAV alias sound", MediaVerb::Open, "sound",
       "C:\\MUSIC\\TRACK01.WAV"},
      // Blanks, the word "alias" and quotes inside a path; the alias is the last word.
      {"open waveaudio!/my music/an alias of x.wav alias sound", MediaVerb::Open, "sound",
       "/my music/an alias of x.wav"},
      {"open \"waveaudio!/a \"b\".wav\" alias sound", MediaVerb::Open, "sound", "/a \"b\".wav"},
      {"open  \"waveaudio!/q.wav\"   alias sound", MediaVerb::Open, "sound", "/q.wav"},
      {"OPEN WaveAudio!/x.wav ALIAS Sound", MediaVerb::Open, "sound", "/x.wav"},
      {"open waveaudio!/ends in a blank .wav  alias sound", MediaVerb::Open, "sound",
       "/ends in a blank .wav "},
      {"open waveaudio!/line\nbreak.wav alias sound", MediaVerb::Open, "sound", "/line\nbreak.wav"},
      {"play sound", MediaVerb::Play, "sound", ""},
      {"  stop\tsound  ", MediaVerb::Stop, "sound", ""},
      {"close SOUND", MediaVerb::Close, "sound", ""},
      {"status sound length", MediaVerb::StatusLength, "sound", ""},
      {"Status sound Position", MediaVerb::StatusPosition, "sound", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto command = ParseMediaCommand(c.text);
    // Stops the test here, since reading through an empty optional below would be undefined.
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->verb, c.verb);
    EXPECT_EQ(command->alias, c.alias);
    EXPECT_EQ(command->element, c.element);
  }
}

TEST(MediaCommand, RefusesWhatItDoesNotKnow) {
  // The two texts with a zero byte need their explicit lengths, 11 and 34. Without one, the first
  // would end at the zero byte and read "play sou", a well-formed play command.
  const std::string refused[] = {
      "", "   ", "play", "sound", "play sound wait", "play sound from 0", "status sound",
      "status sound mode", "status sound length now", "pause sound", "close", "stop a b",
      "open waveaudio! alias sound", "open waveaudio!/x.wav", "open waveaudio!/x.wav alias",
      "open /x.wav alias sound", "open cdaudio!/x alias sound", "open waveaudio!/x.wav alias a b",
      "openwaveaudio!/x.wav alias sound", "open waveaudio!/x.wavalias sound",
      std::string("play sou\0nd", 11), std::string("open waveaudio!/a\0.wav alias sound", 34),
  };
  for (const std::string& text : refused) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseMediaCommand(text).has_value());
  }
}

}  // namespace
}  // namespace corvelle
