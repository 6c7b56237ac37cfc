// Quoting of command-line arguments.
#include "common/CommandQuoting.h"

namespace corvelle {

std::string QuoteArgument(const std::string& argument, PathStyle style) {
  if (style == PathStyle::Windows) return argument;
  if (argument.empty()) return "''";
  // Each run of other characters in single quotes, each ' as \'. No empty '' is written: glibc's
  // wordexp, which starts our programs, splits a word that opens with one ("''\''a'" gives ""
  // and "'a").
  std::string quoted;
  bool open = false;
  for (char c : argument) {
    if (c == '\'') {
      if (open) quoted += '\'';
      open = false;
      quoted += "\\'";
    } else {
      if (!open) quoted += '\'';
      open = true;
      quoted += c;
    }
  }
  if (open) quoted += '\'';
  return quoted;
}

}  // namespace corvelle
