// The program's message box: a title, a text and one OK button, modal for the whole program.
#pragma once

#include <QString>

namespace yammle {

// Shown over the program's window that is in the foreground, if any, with no icon; returns
// when the user has closed it. Every other window of the program ignores input meanwhile.
void showMessageBox(const QString& title, const QString& text);

} // namespace yammle
