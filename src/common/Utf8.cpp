// Strict reading of UTF-8 sequences.
#include "common/Utf8.h"

namespace corvelle {

// The first byte is read unchecked, so pos must lie inside text.
bool NextUtf8CodePoint(std::string_view text, std::size_t& pos, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    cp = lead;
    ++pos;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return false;
  }
  if (pos + length > text.size()) return false;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) return false;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    value = (value << 6) | (next & 0x3F);
  }
  // A value below the minimum would have fitted a shorter sequence: C0 80 decodes to 0, under
  // 0x80.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  cp = value;
  pos += length;
  return true;
}

// Reads with a copy of pos; the 1 for a malformed byte lets callers' loops always move on.
std::size_t Utf8CharacterLength(std::string_view text, std::size_t pos) {
  std::size_t end = pos;
  char32_t cp = 0;
  return NextUtf8CodePoint(text, end, cp) ? end - pos : 1;
}

std::string_view Utf8PrefixWithin(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t next = end + Utf8CharacterLength(text, end);
    // Stops before a character that would cross the limit: "é" takes two bytes, so "aé" within 2
    // gives "a".
    if (next > maxBytes) break;
    end = next;
  }
  return text.substr(0, end);
}

}  // namespace corvelle
