// The Play button's picture: the embedded speaking-head BMP, decoded and scaled at start-up.
#include "app/PlayImage.h"

#include <QImage>

namespace yammle {

QPixmap makePlayImage(const QString& resourcePath) {
    const QImage picture(resourcePath, "BMP");
    if (picture.isNull()) {
        return {};
    }
    // Smooth scaling blends neighbouring pixels, which a 1-bit palette cannot hold.
    return QPixmap::fromImage(picture.convertToFormat(QImage::Format_RGB32)
                                  .scaled(PLAY_IMAGE_WIDTH, PLAY_IMAGE_HEIGHT,
                                          Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace yammle
