// Shell word splitting through wordexp, with command substitution switched off.
#include "run/CommandWords.h"

#include <wordexp.h>

namespace corvelle {

std::variant<std::vector<std::string>, CommandWordsError> SplitCommandLine(
    const std::string& commandLine) {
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
