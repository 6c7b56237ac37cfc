// Windows-1252 to UTF-8 and back.
#include "tags/Windows1252.h"

#include <array>
#include <cstdint>

#include "common/Utf8.h"

namespace corvelle {
namespace {

// Code points of bytes 0x80 to 0x9F; 0 marks the five unassigned bytes.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Outside 0x80 to 0x9F a byte and its code point are the same number. Inside it the table decides:
// byte 0x80 gives 0x20AC, while 0x81 finds a 0 entry and comes back as 0x81.
char32_t CodePointOfByte(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F && kHighControls[byte - 0x80] != 0) {
    return kHighControls[byte - 0x80];
  }
  return byte;
}

constexpr char kUnmappable = '?';

char ByteOfCodePoint(char32_t cp) {
  // Tested before the ASCII range, which would otherwise let the zero through as a zero byte,
  // where DisplayTagText ends a field's text.
  if (cp == 0) return kUnmappable;
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  if (cp <= 0x9F) {
    // Only the unassigned bytes stand for themselves; the others mean other characters.
    return kHighControls[cp - 0x80] == 0 ? static_cast<char>(cp) : kUnmappable;
  }
  // Code points above 0xFF are left here, so the 0 entries cannot match. 0x2122 sits at index 25
  // and gives byte 0x99.
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == cp) return static_cast<char>(0x80 + i);
  }
  return kUnmappable;
}

// Three bytes are enough because no code point from CodePointOfByte is above 0x2122. For example,
// 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string DecodeWindows1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char byte : bytes) AppendUtf8(out, CodePointOfByte(static_cast<unsigned char>(byte)));
  return out;
}

std::string EncodeWindows1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = 0;
    if (NextUtf8CodePoint(utf8, pos, cp)) {
      out += ByteOfCodePoint(cp);
    } else {
      out += kUnmappable;
      // After a failed decode the loop itself steps over one byte, so it moves on and tries again
      // at the next one.
      ++pos;
    }
  }
  return out;
}

}  // namespace corvelle
