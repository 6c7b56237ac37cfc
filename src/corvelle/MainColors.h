// The main window's colours beside the list colours of the option panel (yellow, white, navy).
#pragma once

#include <QColor>

#include "corvelle/MainGradient.h"
#include "widgets/Colours.h"

namespace corvelle {

inline const QColor kBlue{0, 0, 255};
inline const QColor kPurple{128, 0, 128};
inline const QColor kDarkBlue{0, 0, 192};
inline const QColor kDarkRed{192, 0, 0};

// The ends of the page gradients.
inline constexpr Rgb kBlueRgb{0, 0, 255};
inline constexpr Rgb kRedRgb{255, 0, 0};

}  // namespace corvelle
