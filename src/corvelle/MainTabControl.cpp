// The main window's tab control: one row of equal tabs above pages that begin 360 twips down.
#include "corvelle/MainTabControl.h"

#include <QProxyStyle>
#include <QTabBar>

#include "widgets/Twips.h"

namespace corvelle {
namespace {

// Tabs of one height and an equal share of the row each; the last takes what the division
// leaves, so the row ends flush with the control.
class EqualTabBar : public QTabBar {
 public:
  using QTabBar::QTabBar;

 protected:
  QSize tabSizeHint(int index) const override {
    const int rowWidth = parentWidget() ? parentWidget()->width() : width();
    const int tabs = qMax(1, count());
    const int share = rowWidth / tabs;
    const int widthOfTab = index == tabs - 1 ? rowWidth - share * (tabs - 1) : share;
    return QSize(widthOfTab, Twips::toPx(MainTabControl::kTabRowTwips));
  }
  QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
};

// The window style's tabs with less room beside the caption: "&wAV Source" and "&MP3 File(s)"
// fit a fifth of the row.
class TabRowStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_TabBarTabHSpace) return kCaptionRoomPx;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

 private:
  static constexpr int kCaptionRoomPx = 8;
};

}  // namespace

MainTabControl::MainTabControl(QWidget* parent) : QTabWidget(parent) {
  auto* bar = new EqualTabBar(this);
  auto* style = new TabRowStyle;
  style->setParent(bar);
  bar->setStyle(style);
  setTabBar(bar);
  // Document mode draws no frame around the pages: each page is exactly the area below the row.
  setDocumentMode(true);
  tabBar()->setExpanding(false);
  tabBar()->setUsesScrollButtons(false);
  tabBar()->setElideMode(Qt::ElideNone);
}

void PlaceOnPage(QWidget* widget, int left, int top, int width, int height) {
  setGeometryTwips(widget, left, top - MainTabControl::kTabRowTwips, width, height);
}

}  // namespace corvelle
