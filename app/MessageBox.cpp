// The program's message box: a title, a text and one OK button, modal for the whole program.
#include "app/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace yammle {

void showMessageBox(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace yammle
