// The dialogs that the Open, Save and Export commands show, behind an interface tests can answer.
#pragma once

#include "file/OutputFormat.h"

#include <optional>
#include <string>
#include <string_view>

namespace yammle {

// The title of the message boxes that tell how a file command went.
inline constexpr std::string_view INFORMER_TITLE = "Informer";

class CommandDialogs {
  public:
    virtual ~CommandDialogs() = default;

    // startPath is a folder followed by a proposed file name (may be empty); filter is a
    // display text and a pattern separated by '|'. Both return the chosen path, or "" when
    // the user cancelled.
    [[nodiscard]] virtual std::string chooseFileToOpen(std::string_view title,
                                                       std::string_view startPath,
                                                       std::string_view filter) = 0;
    [[nodiscard]] virtual std::string chooseFileToSave(std::string_view title,
                                                       std::string_view startPath,
                                                       std::string_view filter) = 0;

    // As chooseFileToSave, but an existing file is replaced only when the user says so in the
    // dialog. filter may offer several entries, separated by ";;".
    [[nodiscard]] virtual std::string chooseFileToExport(std::string_view title,
                                                         std::string_view startPath,
                                                         std::string_view filter) = 0;

    // The sample format (for kinds that have one), rate and loudness target of an export of
    // this kind; nothing when the user cancelled.
    [[nodiscard]] virtual std::optional<AudioFormat> chooseExportFormat(OutputKind kind) = 0;

    // A modal message box with one OK button; returns when the user has closed it.
    virtual void showMessage(std::string_view title, std::string_view text) = 0;
};

} // namespace yammle
