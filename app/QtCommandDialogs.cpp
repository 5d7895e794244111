// The Open, Save and Export commands' dialogs as Qt's own file dialogs and message boxes.
#include "app/QtCommandDialogs.h"

#include "app/ExportFormatDialog.h"
#include "app/MessageBox.h"
#include "app/QtText.h"

#include <QFileDialog>
#include <QFileInfo>

namespace yammle {

namespace {

// Decides whether picking an existing file's name in a save dialog brings up Qt's overwrite
// question. Only chooseFileToExport asks for it.
enum class Replacing { WithoutAsking, AfterAsking };

// The dialog opens in the start path's folder with its file name proposed. It insists on
// an existing folder but not on an existing file and adds no extension of its own.
std::string runFileDialog(QWidget* owner, QFileDialog::AcceptMode mode, std::string_view title,
                          std::string_view startPath, std::string_view filter,
                          Replacing replacing = Replacing::WithoutAsking) {
    QFileDialog dialog(owner, toQString(title));
    // The options go in ahead of the other properties, as Qt requires for DontUseNativeDialog.
    dialog.setOptions(replacing == Replacing::AfterAsking
                          ? QFileDialog::DontUseNativeDialog
                          : QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(nameFilterFor(filter));
    const QString start = toQString(startPath);
    // "/home/me/Song.yt" has its last slash at 8, giving the folder "/home/me/" and the name
    // "Song.yt". A path ending in a slash proposes no name; without a slash the index is -1 and
    // the whole text becomes the name.
    const qsizetype separator = start.lastIndexOf('/');
    dialog.setDirectory(start.left(separator + 1));
    dialog.selectFile(start.mid(separator + 1));
    dialog.setWindowModality(Qt::ApplicationModal);
    // Cancelling yields an empty string, which callers take to mean that no file was chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst().toStdString();
}

} // namespace

QString nameFilterFor(std::string_view filter) {
    QStringList entries = toQString(filter).split(";;");
    for (QString& entry : entries) {
        // Keeps what stands before the bar: "YammleTolvex (*.yt)|*.yt" becomes "YammleTolvex
        // (*.yt)", and Qt takes the pattern from the parentheses. An entry without a bar stays
        // whole.
        entry = entry.section('|', 0, 0);
    }
    return entries.join(";;");
}

std::string QtCommandDialogs::chooseFileToOpen(std::string_view title, std::string_view startPath,
                                               std::string_view filter) {
    return runFileDialog(owner, QFileDialog::AcceptOpen, title, startPath, filter);
}

std::string QtCommandDialogs::chooseFileToSave(std::string_view title, std::string_view startPath,
                                               std::string_view filter) {
    // The name may come back without an extension; saveCommand and saveVoiceCommand append theirs
    // before writing.
    return runFileDialog(owner, QFileDialog::AcceptSave, title, startPath, filter);
}

std::string QtCommandDialogs::chooseFileToExport(std::string_view title, std::string_view startPath,
                                                 std::string_view filter) {
    return runFileDialog(owner, QFileDialog::AcceptSave, title, startPath, filter,
                         Replacing::AfterAsking);
}

std::optional<AudioFormat> QtCommandDialogs::chooseExportFormat(OutputKind kind) {
    return askExportFormat(owner, kind);
}

void QtCommandDialogs::showMessage(std::string_view title, std::string_view text) {
    showMessageBox(toQString(title), toQString(text));
}

} // namespace yammle
