// The fitting and display rule of one text field of the tag block.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvelle {

// A text as it goes into a field: `bytes` holds exactly the field's width (the encoded text cut
// to the width, or padded on the right with blanks); `shown` is the UTF-8 text a box shows
// afterwards: the cut text, without the padding, with any character the code page lacks as "?".
struct FittedTagText {
  std::string bytes;
  std::string shown;
};

// The cut works on the encoded bytes, so it counts characters of the code page, one byte each.
FittedTagText FitTagText(std::string_view utf8, std::size_t width);

// A field's bytes as displayed: up to, not including, the first zero byte; trailing blanks kept.
std::string DisplayTagText(std::string_view fieldBytes);

}  // namespace corvelle
