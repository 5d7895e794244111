// Drops the user's input to the program's windows while a command runs its planning.
#pragma once

#include <QObject>

namespace yammle {

// While an instance lives, mouse, keyboard and close events are consumed without effect, so
// a click taken while the window is kept painted neither runs a command nor leaves a control
// showing a state that the settings do not hold. A modal box shown meanwhile (an audio
// error) still gets its input.
class UserInputBlocker final : public QObject {
  public:
    UserInputBlocker();
    ~UserInputBlocker() override;
    UserInputBlocker(const UserInputBlocker&) = delete;
    UserInputBlocker& operator=(const UserInputBlocker&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace yammle
