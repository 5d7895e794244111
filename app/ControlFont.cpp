// The default font of the controls in both windows: "Arial" at 8 points.
#include "app/ControlFont.h"

#include <cmath>

#include <QGuiApplication>
#include <QScreen>

namespace yammle {

QFont controlFont() {
    constexpr double POINTS = 8.0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dotsPerInch = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(static_cast<int>(std::lround(POINTS * dotsPerInch / 72.0)));
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace yammle
