// The separators of a locale for the core's number texts.
#pragma once

#include <QLocale>

#include "common/NumberFormat.h"

namespace corvelle {

inline NumberSeparators LocaleSeparators(const QLocale& locale = QLocale()) {
  return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

}  // namespace corvelle
