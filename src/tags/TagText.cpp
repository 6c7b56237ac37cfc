// Fitting of a typed text into a tag field, and the displayed value of a field.
#include "tags/TagText.h"

#include "tags/Windows1252.h"

namespace corvelle {

FittedTagText FitTagText(std::string_view utf8, std::size_t width) {
  std::string encoded = EncodeWindows1252(utf8);
  if (encoded.size() > width) encoded.resize(width);
  FittedTagText fitted;
  fitted.shown = DecodeWindows1252(encoded);
  encoded.resize(width, ' ');
  fitted.bytes = std::move(encoded);
  return fitted;
}

std::string DisplayTagText(std::string_view fieldBytes) {
  return DecodeWindows1252(fieldBytes.substr(0, fieldBytes.find('\0')));
}

}  // namespace corvelle
