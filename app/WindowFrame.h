// The fixed frame and the centring that both of the program's windows share.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace yammle {

// A title bar with system menu and close box, no minimise or maximise box, not resizable,
// around a client area of clientSize.
void giveFixedFrame(QWidget& window, QSize clientSize);

// Where a window of outerSize stands when centred on screen; an outer size larger than the
// screen is first cut to it.
[[nodiscard]] QPoint centredPosition(const QRect& screen, QSize outerSize);

// Moves the window to the centre of its screen.
void centreOnScreen(QWidget& window);

} // namespace yammle
