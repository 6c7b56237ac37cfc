// Naming and placing controls: the labels that size themselves to their texts.
#include "widgets/Placing.h"

#include <QLabel>

namespace corvelle {

void SizeToText(QLabel* label) {
  label->adjustSize();
  if (label->text().isEmpty()) label->resize(0, label->height());
}

QLabel* SizedLabel(QWidget* parent, const QString& name, const QString& text, int left, int top) {
  auto* label = Inside(new QLabel(text, parent), name, left, top, 0, 0);
  SizeToText(label);
  return label;
}

}  // namespace corvelle
