// Starting Qt's platform without the abort it ends in when no display can be reached.
#include "app/DisplayStartup.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include <QtGlobal>

namespace yammle {

namespace {

QtMessageHandler previousHandler = nullptr; // NOLINT: Qt's handler is a plain function

const char* variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "(not set)";
}

void quietStartupHandler(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type != QtFatalMsg) {
        return; // Qt's own lines about the failed connection would repeat what follows
    }
    std::fprintf(stderr,
                 "yammle-tolvex: no display can be reached to open the window on "
                 "(DISPLAY=%s, WAYLAND_DISPLAY=%s, QT_QPA_PLATFORM=%s)\n",
                 variable("DISPLAY"), variable("WAYLAND_DISPLAY"), variable("QT_QPA_PLATFORM"));
    std::fflush(stderr);
    ::_exit(1);
}

} // namespace

DisplayStartup::DisplayStartup() {
    previousHandler = qInstallMessageHandler(quietStartupHandler);
}

DisplayStartup::~DisplayStartup() {
    qInstallMessageHandler(previousHandler);
}

} // namespace yammle
