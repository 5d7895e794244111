// The HelpWindow: the help text in a read-only rich-text area, in front of the MainWindow.
#pragma once

#include <QList>
#include <QWidget>

class QTextEdit;

namespace yammle {

inline constexpr const char* HELP_WINDOW_TITLE = "Yammle Tolvex v" YAMMLE_PROGRAM_VERSION " Help";
inline constexpr int HELP_WINDOW_WIDTH = 640;
inline constexpr int HELP_WINDOW_HEIGHT = 373;

class HelpWindow final : public QWidget {
  public:
    // owner is the MainWindow: the HelpWindow stays in front of it and goes with it.
    explicit HelpWindow(QWidget* owner);

    [[nodiscard]] QTextEdit* textArea() const { return text; }

  protected:
    // Closing makes the MainWindow the active window again.
    void closeEvent(QCloseEvent* event) override;

  private:
    QTextEdit* text;
};

// Opens a new HelpWindow over owner, closing one that is open, with the text scrolled to the
// top and the keyboard focus in it. Returns at once.
void openHelpWindow(QWidget* owner);

// The HelpWindows that owner holds: at most one, and none once a closed one is freed.
[[nodiscard]] QList<HelpWindow*> helpWindowsOf(QWidget* owner);

} // namespace yammle
