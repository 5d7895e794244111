// The Open and Save commands' dialogs as Qt's own file dialogs and message boxes.
#include "app/QtCommandDialogs.h"

#include "app/MessageBox.h"
#include "app/QtText.h"

#include <QFileDialog>
#include <QFileInfo>

namespace yammle {

namespace {

// The dialog opens in the start path's folder with its file name proposed. It insists on
// an existing folder but not on an existing file, adds no extension of its own and replaces
// a file without asking.
std::string runFileDialog(QWidget* owner, QFileDialog::AcceptMode mode, std::string_view title,
                          std::string_view startPath, std::string_view filter) {
    QFileDialog dialog(owner, toQString(title));
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(nameFilterFor(filter));
    const QString start = toQString(startPath);
    const qsizetype separator = start.lastIndexOf('/');
    dialog.setDirectory(start.left(separator + 1));
    dialog.selectFile(start.mid(separator + 1));
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst().toStdString();
}

} // namespace

QString nameFilterFor(std::string_view filter) {
    return toQString(filter.substr(0, filter.find('|')));
}

std::string QtCommandDialogs::chooseFileToOpen(std::string_view title, std::string_view startPath,
                                               std::string_view filter) {
    return runFileDialog(owner, QFileDialog::AcceptOpen, title, startPath, filter);
}

std::string QtCommandDialogs::chooseFileToSave(std::string_view title, std::string_view startPath,
                                               std::string_view filter) {
    return runFileDialog(owner, QFileDialog::AcceptSave, title, startPath, filter);
}

void QtCommandDialogs::showMessage(std::string_view title, std::string_view text) {
    showMessageBox(toQString(title), toQString(text));
}

} // namespace yammle
