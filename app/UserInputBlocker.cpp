// Drops the user's input to the program's windows while a command runs its planning.
#include "app/UserInputBlocker.h"

#include <QApplication>
#include <QEvent>

namespace yammle {

namespace {

// Types not listed, such as paint and timer events, pass through, which keeps the window drawn
// during planning.
bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

UserInputBlocker::UserInputBlocker() {
    // A filter on the application object sees events before their receivers do, whichever window
    // they are for. The application must therefore exist before an instance is made and outlive
    // it.
    QCoreApplication::instance()->installEventFilter(this);
}

UserInputBlocker::~UserInputBlocker() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool UserInputBlocker::eventFilter(QObject* watched, QEvent* event) {
    // The modal check is made afresh for each event, so input passes as soon as a message box
    // opens and is dropped again once it closes.
    if (isUserInput(event->type()) && QApplication::activeModalWidget() == nullptr) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace yammle
