// Check boxes and option buttons whose caption wraps inside the box, as a tall box shows it.
#pragma once

#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace corvelle {

// A button of the check-box family (QCheckBox, QRadioButton) whose caption starts close to the
// indicator, as in the boxes the panel was laid out for, and breaks into lines at word
// boundaries when the box is tall enough for more than one; centred vertically.
template <typename Button, QStyle::ControlElement kButton, QStyle::SubElement kIndicator>
class WrappedButton : public Button {
 public:
  explicit WrappedButton(const QString& caption, QWidget* parent = nullptr)
      : Button(caption, parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    this->initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(kButton, option);
    option.text = caption;
    constexpr int kGap = 4;  // between indicator and caption
    const QRect indicator = this->style()->subElementRect(kIndicator, &option, this);
    const int left = indicator.right() + 1 + kGap;
    const QRect textArea(left, 0, this->width() - left, this->height());
    int flags = Qt::AlignLeft | Qt::AlignVCenter;
    if (this->height() >= 2 * this->fontMetrics().height()) flags |= Qt::TextWordWrap;
    flags |= this->style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this)
                 ? Qt::TextShowMnemonic
                 : Qt::TextHideMnemonic;
    this->style()->drawItemText(&painter, textArea, flags, option.palette, this->isEnabled(),
                                caption, QPalette::WindowText);
  }

  // The whole box takes the click, the wrapped lines included.
  bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

using WrappedCheckBox =
    WrappedButton<QCheckBox, QStyle::CE_CheckBox, QStyle::SE_CheckBoxIndicator>;
using WrappedRadioButton =
    WrappedButton<QRadioButton, QStyle::CE_RadioButton, QStyle::SE_RadioButtonIndicator>;

}  // namespace corvelle
