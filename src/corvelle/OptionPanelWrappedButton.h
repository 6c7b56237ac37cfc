// Check boxes and option buttons whose caption wraps inside the box, as a tall box shows it.
#pragma once

#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace corvelle {

// A button of the check-box family (QCheckBox, QRadioButton) that breaks its caption into
// lines at word boundaries when the caption is wider than the box, centred vertically.
template <typename Button, QStyle::ControlElement kIndicator, QStyle::SubElement kContents>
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
    painter.drawControl(kIndicator, option);
    option.text = caption;
    const QRect contents = this->style()->subElementRect(kContents, &option, this);
    QRect textArea(contents.left(), 0, this->width() - contents.left(), this->height());
    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    flags |= this->style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this)
                 ? Qt::TextShowMnemonic
                 : Qt::TextHideMnemonic;
    this->style()->drawItemText(&painter, textArea, flags, option.palette, this->isEnabled(),
                                caption, QPalette::WindowText);
  }

  // The whole box takes the click, the wrapped lines included.
  bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

using WrappedCheckBox = WrappedButton<QCheckBox, QStyle::CE_CheckBox, QStyle::SE_CheckBoxContents>;
using WrappedRadioButton =
    WrappedButton<QRadioButton, QStyle::CE_RadioButton, QStyle::SE_RadioButtonContents>;

}  // namespace corvelle
