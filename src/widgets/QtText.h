// Texts of the Qt-free core (UTF-8) as the widgets show them.
#pragma once

#include <QString>

#include <string_view>

namespace corvelle {

inline QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace corvelle
