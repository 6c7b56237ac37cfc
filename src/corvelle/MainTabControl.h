// The main window's tab control: one row of equal tabs above pages that begin 360 twips down.
#pragma once

#include <QTabWidget>

class QWidget;

namespace corvelle {

// The tab row is 360 twips high whatever the font, and each page fills the control below it
// with no frame, so a place given relative to the tab control is the page place plus 360
// twips down. The tabs share the control's width equally.
class MainTabControl : public QTabWidget {
  Q_OBJECT

 public:
  static constexpr int kTabRowTwips = 360;

  explicit MainTabControl(QWidget* parent = nullptr);
};

// The positions of the main window's tabs.
inline constexpr int kSourceTab = 0;
inline constexpr int kEncodeTab = 1;
inline constexpr int kMp3Tab = 2;
inline constexpr int kRenameTab = 3;

// Places a control of a page by its place relative to the tab control, in twips.
void PlaceOnPage(QWidget* widget, int left, int top, int width, int height);

}  // namespace corvelle
