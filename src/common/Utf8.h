// Reading UTF-8 text one character at a time, strictly.
#pragma once

#include <cstddef>
#include <string_view>

namespace corvelle {

// Reads the UTF-8 sequence at pos. On success cp holds its code point and pos is moved past it.
// False, pos unchanged, for a byte that starts no well-formed sequence: a stray continuation
// byte, an overlong form, a surrogate, a value above U+10FFFF or a sequence cut short.
bool NextUtf8CodePoint(std::string_view text, std::size_t& pos, char32_t& cp);

// The bytes of the character at pos: its well-formed sequence, or 1 for a byte that starts none.
std::size_t Utf8CharacterLength(std::string_view text, std::size_t pos);

// The longest start of text that holds whole characters (as Utf8CharacterLength counts them)
// and at most maxBytes bytes.
std::string_view Utf8PrefixWithin(std::string_view text, std::size_t maxBytes);

}  // namespace corvelle
