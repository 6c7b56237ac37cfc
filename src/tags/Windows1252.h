// Conversion between UTF-8 text and the 8-bit code page of the tag fields (Windows-1252).
#pragma once

#include <string>
#include <string_view>

namespace corvelle {

// Every byte decodes to one character: the five bytes the code page leaves unassigned (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number, so that decoding
// and encoding again gives the same bytes.
std::string DecodeWindows1252(std::string_view bytes);

// One byte per character. A character the code page lacks, a zero character (the tag fields
// never hold zero bytes) and each byte of malformed UTF-8 become "?".
std::string EncodeWindows1252(std::string_view utf8);

}  // namespace corvelle
