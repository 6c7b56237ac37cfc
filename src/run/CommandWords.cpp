// Shell word splitting through wordexp, with command substitution switched off.
#include "run/CommandWords.h"

#include <wordexp.h>

namespace corvelle {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// glibc's wordexp splits a word that opens with an empty quoted string and goes on: "''x" gives
// "" and "x", where the shell forms the one word "x". Such a line is refused, not split wrongly.
bool OpensAWordWithEmptyQuotes(const std::string& line) {
  bool wordStart = true;
  char quote = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
      else if (quote == '"' && c == '\\') ++i;
      continue;
    }
    if (IsBlank(c)) {
      wordStart = true;
      continue;
    }
    if (wordStart && (c == '\'' || c == '"') && i + 2 < line.size() && line[i + 1] == c &&
        !IsBlank(line[i + 2]))
      return true;
    wordStart = false;
    if (c == '\\') ++i;
    else if (c == '\'' || c == '"') quote = c;
  }
  return false;
}

}  // namespace

std::variant<std::vector<std::string>, CommandWordsError> SplitCommandLine(
    const std::string& commandLine) {
  if (OpensAWordWithEmptyQuotes(commandLine))
    return CommandWordsError{"a word that begins with an empty quoted string in the command line"};
  wordexp_t words{};
  const int result = wordexp(commandLine.c_str(), &words, WRDE_NOCMD);
  switch (result) {
    case 0:
      break;
    case WRDE_BADCHAR:
      return CommandWordsError{
          "an unquoted newline, ;, |, &, <, >, parenthesis or brace in the command line"};
    case WRDE_CMDSUB:
      return CommandWordsError{"a command substitution in the command line"};
    case WRDE_SYNTAX:
      return CommandWordsError{"an unmatched quote in the command line"};
    default:
      if (result == WRDE_NOSPACE) wordfree(&words);
      return CommandWordsError{"the command line could not be read"};
  }
  std::vector<std::string> split(words.we_wordv, words.we_wordv + words.we_wordc);
  wordfree(&words);
  return split;
}

}  // namespace corvelle
