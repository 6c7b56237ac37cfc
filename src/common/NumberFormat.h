// Numbers as the programs show them: "##,##0.00" with the user's separators.
#pragma once

#include <string>

namespace corvelle {

// The user's locale's separators, handed in so this needs no toolkit.
struct NumberSeparators {
  std::string decimal = ".";
  std::string group = ",";
};

// value with two decimals, rounded half away from zero, and at least one whole digit; the
// whole part grouped in threes by separators.group ("##,##0.00"), or not grouped when the
// group separator is empty ("###0.00"). A negative value keeps its minus sign.
std::string TwoDecimals(double value, const NumberSeparators& separators = {});

}  // namespace corvelle
