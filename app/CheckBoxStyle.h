// The check boxes' look: the application's style with a 13-pixel box and a 2-pixel gap.
#pragma once

#include <QProxyStyle>

// With these measures a caption such as "Chorus" fits the 50-pixel-wide box of the control
// table in the 8-point control font.
class CheckBoxStyle final : public QProxyStyle {
  public:
    [[nodiscard]] int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                                  const QWidget* widget = nullptr) const override;
};
