// The Open, Save and Export commands' dialogs as Qt's own file dialogs and message boxes.
#pragma once

#include "app/CommandDialogs.h"

#include <QString>

class QWidget;

namespace yammle {

class QtCommandDialogs final : public CommandDialogs {
  public:
    // Dialogs are shown over owner (the MainWindow), modal for the whole program.
    explicit QtCommandDialogs(QWidget* owner) : owner(owner) {}

    [[nodiscard]] std::string chooseFileToOpen(std::string_view title, std::string_view startPath,
                                               std::string_view filter) override;
    [[nodiscard]] std::string chooseFileToSave(std::string_view title, std::string_view startPath,
                                               std::string_view filter) override;
    [[nodiscard]] std::string chooseFileToExport(std::string_view title, std::string_view startPath,
                                                 std::string_view filter) override;
    [[nodiscard]] std::optional<AudioFormat> chooseExportFormat(OutputKind kind) override;
    void showMessage(std::string_view title, std::string_view text) override;

  private:
    QWidget* owner;
};

// The entries a file dialog lists for "display text|pattern" (several separated by ";;"): the
// display texts, each naming its pattern in parentheses, separated by ";;".
[[nodiscard]] QString nameFilterFor(std::string_view filter);

} // namespace yammle
