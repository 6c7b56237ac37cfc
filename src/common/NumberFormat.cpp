// Numbers with two decimals and grouped thousands.
#include "common/NumberFormat.h"

#include <cmath>
#include <cstdint>

namespace corvelle {
namespace {

std::string Grouped(std::uint64_t whole, const std::string& group) {
  const std::string digits = std::to_string(whole);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += group;
    text += digits[i];
  }
  return text;
}

}  // namespace

std::string TwoDecimals(double value, const NumberSeparators& separators) {
  // llround rounds halves away from zero; the sign goes in front of the grouped digits.
  const long long signedHundredths = std::llround(value * 100.0);
  const auto hundredths = static_cast<std::uint64_t>(
      signedHundredths < 0 ? -static_cast<unsigned long long>(signedHundredths)
                           : static_cast<unsigned long long>(signedHundredths));
  const std::uint64_t fraction = hundredths % 100;
  return (signedHundredths < 0 ? "-" : "") + Grouped(hundredths / 100, separators.group) +
         separators.decimal + (fraction < 10 ? "0" : "") + std::to_string(fraction);
}

}  // namespace corvelle
