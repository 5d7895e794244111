// Starting Qt's platform without the abort it ends in when no display can be reached.
#pragma once

namespace yammle {

// While alive, Qt's messages are held back and a fatal one (the platform plugin cannot start:
// an unreachable DISPLAY, a WAYLAND_DISPLAY without a compositor, an unknown
// QT_QPA_PLATFORM) prints one line on stderr and ends the program with exit code 1 instead of
// aborting. Create it just before the QApplication and drop it once that stands.
class DisplayStartup {
  public:
    DisplayStartup();
    ~DisplayStartup();
    DisplayStartup(const DisplayStartup&) = delete;
    DisplayStartup& operator=(const DisplayStartup&) = delete;
};

} // namespace yammle
