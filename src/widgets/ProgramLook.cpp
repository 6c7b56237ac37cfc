// The look every window of the program is laid out for: one widget style and the window font.
#include "widgets/ProgramLook.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

#include "widgets/Fonts.h"

namespace corvelle {
namespace {

// Fusion with the narrow gap between a check box or option button and its caption that the
// twips places were laid out for ("&Run minimized" in 1335 twips).
class ProgramStyle : public QProxyStyle {
 public:
  ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_CheckBoxLabelSpacing || metric == PM_RadioButtonLabelSpacing)
      return kCaptionGapPx;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

 private:
  static constexpr int kCaptionGapPx = 3;
};

}  // namespace

void ApplyProgramLook() {
  QApplication::setStyle(new ProgramStyle);
  ApplyApplicationFont();
}

}  // namespace corvelle
