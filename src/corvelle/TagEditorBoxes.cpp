// The five boxes of the ID3 tag editor.
#include "corvelle/TagEditorBoxes.h"

#include <QLineEdit>

#include "corvelle/FindControl.h"

namespace corvelle {

QString TagEditorBoxes::Name(Box box) { return QStringLiteral("Text%1").arg(box + 2); }

TagEditorBoxes::TagEditorBoxes(const QWidget* root) {
  for (std::size_t i = 0; i < kCount; ++i)
    boxes_[i] = FindControl<QLineEdit>(root, Name(static_cast<Box>(i)));
}

void TagEditorBoxes::SetReadOnly(bool readOnly) const {
  for (QLineEdit* box : boxes_) box->setReadOnly(readOnly);
}

}  // namespace corvelle
