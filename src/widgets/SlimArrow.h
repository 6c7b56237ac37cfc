// Drop-down lists with a slim arrow button, so the entries fit the narrow lists of the windows.
#pragma once

class QComboBox;

namespace corvelle {

// Gives a drop-down list an arrow button of the width the windows were laid out for (the style's
// own is wider and cuts "Highest !!" and "Joint Stereo" short); the text takes the rest.
void SetSlimArrow(QComboBox* list);

}  // namespace corvelle
