// The Play button's picture: the embedded speaking-head BMP, decoded and scaled at start-up.
#include "app/PlayImage.h"

#include <QImage>

QPixmap makePlayImage(const QString& resourcePath) {
    const QImage picture(resourcePath, "BMP");
    if (picture.isNull()) {
        return {};
    }
    return QPixmap::fromImage(picture.scaled(PLAY_IMAGE_WIDTH, PLAY_IMAGE_HEIGHT,
                                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
