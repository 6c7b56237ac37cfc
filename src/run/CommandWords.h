// Splitting a built command line into the words of the program it starts.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace corvelle {

// Why a command line could not be split.
struct CommandWordsError {
  std::string reason;
};

// The words of commandLine as /bin/sh would form them (quotes, backslashes, blanks), without
// running any shell: a command substitution, an unquoted newline, ";", "|", "&", "<", ">",
// parenthesis or brace, or an unmatched quote is refused rather than run; so is a word that
// begins with an empty quoted string ('' or "") and goes on, which wordexp would split in two.
// A line of blanks gives no words.
std::variant<std::vector<std::string>, CommandWordsError> SplitCommandLine(
    const std::string& commandLine);

}  // namespace corvelle
