// The Play button's picture: the embedded speaking-head BMP, decoded and scaled at start-up.
#pragma once

#include <QPixmap>
#include <QString>

namespace yammle {

inline constexpr int PLAY_IMAGE_WIDTH = 100;
inline constexpr int PLAY_IMAGE_HEIGHT = 80;

// The picture at resourcePath scaled to 100 × 80 with smooth resampling, or a null pixmap
// when it cannot be decoded (the button then shows the text "Play").
[[nodiscard]] QPixmap
makePlayImage(const QString& resourcePath = QStringLiteral(":/PlayImage.bmp"));

} // namespace yammle
