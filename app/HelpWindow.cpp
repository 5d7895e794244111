// The HelpWindow: the help text in a read-only rich-text area, in front of the MainWindow.
#include "app/HelpWindow.h"

#include "app/ControlFont.h"
#include "app/InfoTexts.h"
#include "app/QtText.h"
#include "app/WindowFrame.h"

#include <QCloseEvent>
#include <QTextEdit>

namespace yammle {

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner), text(new QTextEdit(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(HELP_WINDOW_TITLE));
    giveFixedFrame(*this, QSize(HELP_WINDOW_WIDTH, HELP_WINDOW_HEIGHT));
    setFont(controlFont());
    text->setGeometry(5, 5, 630, 360);
    text->setReadOnly(true);
    text->setLineWrapMode(QTextEdit::NoWrap);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Each CR of the help text starts a new line.
    text->setPlainText(toQString(withLineFeeds(HELP_TEXT)));
    centreOnScreen(*this);
}

void HelpWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (parentWidget() != nullptr) {
        parentWidget()->activateWindow();
    }
}

QList<HelpWindow*> helpWindowsOf(QWidget* owner) {
    // By the C++ type: the class carries no meta-object of its own for findChildren.
    QList<HelpWindow*> windows;
    for (QObject* child : owner->children()) {
        if (auto* window = dynamic_cast<HelpWindow*>(child)) {
            windows.append(window);
        }
    }
    return windows;
}

void openHelpWindow(QWidget* owner) {
    // The one that is open is replaced, and one closed but not yet freed goes as well.
    qDeleteAll(helpWindowsOf(owner));
    auto* window = new HelpWindow(owner);
    window->show();
    window->activateWindow();
    window->textArea()->setFocus();
}

} // namespace yammle
