// The about text of the main window's About tab.
#include "corvelle/MainAboutText.h"

#include <QStringList>

namespace corvelle {

// Builds the whole about text in one call from a fixed list of lines, with the caller's home page
// location as the only variable part.
QString AboutText(const QString& homePage) {
  // Each entry is one line of the text, and an empty QString gives a blank line. Neighbouring
  // literals within an entry form a single long line, so wrapping is left to whatever shows the
  // text; a comma put between them would split the sentence.
  const QStringList lines{
      QStringLiteral("Corvelle for Win95/98 and NT4/5"),
      QString(64, QLatin1Char('-')),
      QString(),
      QStringLiteral("Corvelle encodes one or more WAV files to MP3 files. An MP3 file needs only "
                     "about a twelfth of the space of its WAV source."),
      QString(),
      QStringLiteral("Corvelle does not encode by itself: it drives a command-line encoder. Pick "
                     "one with \"Change Encoder\" and point at its program:"),
      QStringLiteral("  - Fraunhofer L3ENC (l3enc)"),
      QStringLiteral("  - Xing TOMPG (tompg)"),
      QStringLiteral("  - Denial DWAV2MP3 (dwav2mp3)"),
      QStringLiteral("  - Blade's MP3 Encoder (BladeEnc)"),
      QStringLiteral("The tool set brings its own encoders of these four names. They accept the "
                     "command lines of the programs they are named after and encode with the "
                     "LAME library."),
      QString(),
      QStringLiteral("[Recommended Encoder Settings]"),
      QStringLiteral("44,1 kHz stereo sources: 128 kBit/s"),
      QStringLiteral("44,1 kHz mono sources: 64 kBit/s"),
      QStringLiteral("The same for 16-bit and 8-bit sources."),
      QString(),
      QStringLiteral("MP3 players: \"Play MP3\" on the MP3 tab opens a file in the player that "
                     "your desktop associates with MP3 files. Any player will do."),
      QString(),
      QStringLiteral("Corvelle 0.99 Build 102"),
      QStringLiteral("Click on the name sign above to open the home page, the tool set's own "
                     "page in its documentation folder:"),
      homePage,
  };
  // The break goes between entries only, so nothing follows the home page. An empty homePage
  // leaves the text ending in a line break.
  return lines.join(QLatin1Char('\n'));
}

}  // namespace corvelle
