// The Open and Save commands' dialogs as Qt's own file dialogs and message boxes.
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
    void showMessage(std::string_view title, std::string_view text) override;

  private:
    QWidget* owner;
};

// The entry a file dialog lists for "display text|pattern": the display text, which names
// its pattern in parentheses.
[[nodiscard]] QString nameFilterFor(std::string_view filter);

} // namespace yammle
