// Splitting command lines into program words as the shell would, without running a shell.
#include "run/CommandWords.h"

#include <gtest/gtest.h>

#include "common/CommandQuoting.h"

namespace corvelle {
namespace {

using Words = std::vector<std::string>;

TEST(SplitCommandLine, FormsTheWordsTheShellWould) {
  const struct {
    std::string line;
    Words words;
  } cases[] = {
      {"'/opt/my enc/l3enc' 'a.wav'  -br 128000", {"/opt/my enc/l3enc", "a.wav", "-br", "128000"}},
      {"'it'\\''s; $(touch x) `y` | z'", {"it's; $(touch x) `y` | z"}},
      {"\"double quoted\" back\\ slash -outdir='/mp3/'", {"double quoted", "back slash",
                                                          "-outdir=/mp3/"}},
      {"   ", {}},
      {"\\''a' 'b'\\' '' \"\"", {"'a", "b'", "", ""}},  // quotes at a word's ends, empty words
  };
  for (const auto& c : cases) {
    const auto split = SplitCommandLine(c.line);
    ASSERT_TRUE(std::holds_alternative<Words>(split)) << c.line;
    EXPECT_EQ(std::get<Words>(split), c.words) << c.line;
  }
}

TEST(SplitCommandLine, RefusesWhatWouldRunMoreThanTheProgram) {
  for (const char* line : {"enc a; rm b", "enc $(rm b)", "enc `rm b`", "enc | tee", "enc > f",
                           "enc &", "enc 'unmatched"}) {
    const auto split = SplitCommandLine(line);
    ASSERT_TRUE(std::holds_alternative<CommandWordsError>(split)) << line;
    EXPECT_FALSE(std::get<CommandWordsError>(split).reason.empty());
  }
}

// What the run quotes comes back as the same words, quotes at the ends included.
TEST(SplitCommandLine, GivesBackQuotedArgumentsWhole) {
  const Words words{"'lead", "trail'", "''", "", "it's", "a b;c", "$(x)"};
  std::string line = "enc";
  for (const std::string& word : words) line += ' ' + QuoteArgument(word, PathStyle::Posix);
  const auto split = SplitCommandLine(line);
  ASSERT_TRUE(std::holds_alternative<Words>(split)) << line;
  Words expected{"enc"};
  expected.insert(expected.end(), words.begin(), words.end());
  EXPECT_EQ(std::get<Words>(split), expected) << line;
}

// wordexp gives two words for each of these ("" and the rest), the shell one.
TEST(SplitCommandLine, RefusesAWordOpeningWithEmptyQuotesRatherThanSplitItWrongly) {
  for (const char* line : {"enc ''\\''a'", "enc \"\"x", "''x", "enc a\t''\"\""}) {
    const auto split = SplitCommandLine(line);
    ASSERT_TRUE(std::holds_alternative<CommandWordsError>(split)) << line;
    EXPECT_FALSE(std::get<CommandWordsError>(split).reason.empty());
  }
}

}  // namespace
}  // namespace corvelle
