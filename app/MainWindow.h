// The MainWindow: the menu bar and the 25 controls of the control table, raising window
// events for the dispatch, and the planner's progress display.
#pragma once

#include "app/ControlId.h"
#include "app/ControlPanel.h"
#include "app/EventDispatch.h"
#include "sequence/PlannerFeedback.h"

#include <array>
#include <functional>

#include <QMainWindow>
#include <QPixmap>

class QAction;

namespace yammle {

class MainWindow final : public QMainWindow, public ControlPanel, public PlannerFeedback {
  public:
    using EventHandler = std::function<void(const WindowEvent&)>;

    // playImage is the Play button's picture; a null pixmap makes it the text button "Play".
    explicit MainWindow(const QPixmap& playImage);

    // Receives every control event, menu event and close request, one at a time.
    void setEventHandler(EventHandler handler) { eventHandler = std::move(handler); }

    [[nodiscard]] QWidget* control(ControlId id) const;
    [[nodiscard]] QAction* menuAction(MenuId id) const;

    [[nodiscard]] int32_t controlValue(ControlId id) const override;
    void setControlValue(ControlId id, int32_t value) override;

    void showAttempt(int32_t attempt) override;
    void showCriteria(CriteriaStatus status) override;
    void showDuration(int32_t durationMs) override;
    // Lets the toolkit handle what is pending, so the window stays painted. Input reaching
    // the program's windows meanwhile is dropped by the caller's UserInputBlocker.
    void betweenAttempts() override;

  protected:
    // A close request only asks the main loop to end; the window stays until shut-down.
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenuBar();
    void buildControls(const QPixmap& playImage);
    void raiseEvent(EventKind kind, int32_t number);

    EventHandler eventHandler;
    std::array<QWidget*, 31> controls{};   // indexed by ControlId
    std::array<QAction*, 8> menuActions{}; // indexed by MenuId
};

} // namespace yammle
