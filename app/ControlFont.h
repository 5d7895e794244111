// The default font of the controls in both windows: "Arial" at 8 points.
#pragma once

#include <QFont>

namespace yammle {

// Its pixel height is 8 points at the screen's vertical dots per inch, rounded (11 at 96).
// Where no Arial is installed, fontconfig's metric-compatible substitute serves.
[[nodiscard]] QFont controlFont();

} // namespace yammle
