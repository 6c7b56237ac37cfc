// Drop-down lists with a slim arrow button.
#include "widgets/SlimArrow.h"

#include <QApplication>
#include <QComboBox>
#include <QProxyStyle>
#include <QStyleFactory>

namespace corvelle {
namespace {

class SlimArrowStyle : public QProxyStyle {
 public:
  // Over a fresh instance of the application's style (a proxy without a base would take the
  // desktop's style instead).
  SlimArrowStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                       SubControl part, const QWidget* widget) const override {
    QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    if (control != CC_ComboBox) return rect;
    constexpr int kArrowWidth = 14;
    constexpr int kTextLeft = 3;
    const QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
    const int arrowLeft = arrow.right() + 1 - kArrowWidth;
    if (part == SC_ComboBoxArrow) rect.setLeft(arrowLeft);
    if (part == SC_ComboBoxEditField) {
      rect.setLeft(option->rect.left() + kTextLeft);
      rect.setRight(arrowLeft - 1);
    }
    return rect;
  }
};

}  // namespace

void SetSlimArrow(QComboBox* list) {
  // One style for every such list, made when the first is; it lives with the application.
  static QStyle* style = [] {
    auto* created = new SlimArrowStyle;
    created->setParent(qApp);
    return created;
  }();
  list->setStyle(style);
}

}  // namespace corvelle
