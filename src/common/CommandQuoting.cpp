// Quoting of command-line arguments.
#include "common/CommandQuoting.h"

namespace corvelle {

std::string QuoteArgument(const std::string& argument, PathStyle style) {
  if (style == PathStyle::Windows) return argument;
  std::string quoted = "'";
  for (char c : argument) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  quoted += '\'';
  return quoted;
}

}  // namespace corvelle
