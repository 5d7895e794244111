// The fixed frame and the centring that both of the program's windows share.
#include "app/WindowFrame.h"

#include <QScreen>
#include <QWidget>

namespace yammle {

void giveFixedFrame(QWidget& window, QSize clientSize) {
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window.setFixedSize(clientSize);
}

QPoint centredPosition(const QRect& screen, QSize outerSize) {
    const QSize outer = outerSize.boundedTo(screen.size());
    return {screen.x() + (screen.width() - outer.width()) / 2,
            screen.y() + (screen.height() - outer.height()) / 2};
}

void centreOnScreen(QWidget& window) {
    // Before the window is first shown its frame is not known; the frame margins, when
    // there are any, are then added by the window manager around the client area.
    const QSize frameMargins = window.frameGeometry().size() - window.geometry().size();
    const QPoint outerTopLeft =
        centredPosition(window.screen()->geometry(), window.size() + frameMargins);
    window.move(outerTopLeft);
}

} // namespace yammle
