// The buttons' look: the application's style with a compact check box and a pressed shift.
#pragma once

#include <QProxyStyle>

namespace yammle {

// A 13-pixel check box and a 2-pixel gap, so that a caption such as "Chorus" fits the
// 50-pixel-wide box of the control table in the 8-point control font; and push-button
// contents (the Play picture) that move one pixel right and down while the button is held.
class ControlStyle final : public QProxyStyle {
  public:
    [[nodiscard]] int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                                  const QWidget* widget = nullptr) const override;
};

} // namespace yammle
