// Helpers for the window tests: an offscreen Qt application, recording stand-ins for the
// commands and dialogs, and ways to use the menu and the sliders as a user does.
#pragma once

#include "app/CommandDialogs.h"
#include "app/ControlId.h"
#include "app/EventDispatch.h"
#include "app/MainWindow.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>

namespace yammle {

// The window tests run on Qt's offscreen platform, one application for the whole program.
class OffscreenApplication final : public testing::Environment {
  public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "app_window_tests";
        static char* argv[] = {name, nullptr};
        application = new QApplication(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override { delete application; }

  private:
    QApplication* application = nullptr;
};

// Records which action commands ran, in order.
class RecordingCommands final : public ActionCommands {
  public:
    std::vector<std::string> calls;
    bool openSucceeds = false;

    void play() override { calls.emplace_back("play"); }
    bool open() override {
        calls.emplace_back("open");
        return openSucceeds;
    }
    void playLoaded() override { calls.emplace_back("playLoaded"); }
    void save() override { calls.emplace_back("save"); }
    void openVoice() override { calls.emplace_back("openVoice"); }
    void saveVoice() override { calls.emplace_back("saveVoice"); }
    void exportAudio() override { calls.emplace_back("exportAudio"); }
    void showAbout() override { calls.emplace_back("showAbout"); }
    void showHelp() override { calls.emplace_back("showHelp"); }
    void quit() override {
        calls.emplace_back("quit");
        quitting = true;
    }
    [[nodiscard]] bool quitRequested() const override { return quitting; }
    bool quitting = false;
};

// Answers the file and format dialogs with prepared answers and records everything shown.
class ScriptedDialogs final : public CommandDialogs {
  public:
    struct Request {
        std::string title, startPath, filter;
    };
    std::string answer; // "" answers as a cancel
    std::vector<Request> requests;
    std::optional<AudioFormat> formatAnswer = AudioFormat{}; // nothing answers as a cancel
    std::vector<OutputKind> formatRequests;
    std::vector<std::pair<std::string, std::string>> messages; // title, text

    std::string chooseFileToOpen(std::string_view title, std::string_view startPath,
                                 std::string_view filter) override {
        requests.push_back({std::string(title), std::string(startPath), std::string(filter)});
        return answer;
    }
    std::string chooseFileToSave(std::string_view title, std::string_view startPath,
                                 std::string_view filter) override {
        requests.push_back({std::string(title), std::string(startPath), std::string(filter)});
        return answer;
    }
    std::string chooseFileToExport(std::string_view title, std::string_view startPath,
                                   std::string_view filter) override {
        requests.push_back({std::string(title), std::string(startPath), std::string(filter)});
        return answer;
    }
    std::optional<AudioFormat> chooseExportFormat(OutputKind kind) override {
        formatRequests.push_back(kind);
        return formatAnswer;
    }
    void showMessage(std::string_view title, std::string_view text) override {
        messages.emplace_back(title, text);
    }
};

// A left click on widget (in its middle unless at says where) that comes through the window
// system, as a user's does, so that a modal window elsewhere refuses it.
// Routes the window's events to the real dispatch, one command at a time, as the main loop
// does but without waiting for a quit.
inline void connectDispatch(MainWindow& window, ProgramState& state, ActionCommands& commands) {
    window.setEventHandler([&window, &state, &commands](const WindowEvent& event) {
        dispatchEvent(event, state, window, commands);
    });
}

inline void userClick(QWidget* widget, std::optional<QPoint> at = std::nullopt) {
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(window, at.value_or(widget->rect().center())));
}

// Opens the item's menu with a click on its title and clicks the item, as a user does.
inline void chooseMenuItem(MainWindow& window, MenuId id) {
    QAction* item = window.menuAction(id);
    QMenuBar* bar = window.menuBar();
    for (QAction* title : bar->actions()) {
        QMenu* menu = title->menu();

        if (menu == nullptr || !menu->actions().contains(item)) {
            continue;
        }
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        if (!QTest::qWaitForWindowExposed(menu)) {
            ADD_FAILURE() << "the menu did not open";
            return;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        return;
    }
    ADD_FAILURE() << "no menu holds item " << static_cast<int>(id);
}

// Runs check on the modal window that opens next, then closes it with its default button
// (Enter), as a user would. Gives up after five seconds.
inline void whenModalOpens(std::function<void(QWidget*)> check) {
    auto* poll = new QTimer;
    auto* waitedMs = new int(0);
    QObject::connect(poll, &QTimer::timeout, [poll, waitedMs, check = std::move(check)] {
        QWidget* modal = QApplication::activeModalWidget();
        *waitedMs += poll->interval();
        if (modal == nullptr && *waitedMs < 5000) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        delete waitedMs;
        if (modal == nullptr) {
            ADD_FAILURE() << "no modal window opened";
            return;
        }
        check(modal);
        QTest::keyClick(modal, Qt::Key_Return);
    });
    poll->start(10);
}

// Where the handle of a slider stands, from the style that draws it. A vertical slider is
// drawn with its maximum at the top.
inline QPoint sliderHandleCentre(const QSlider& slider) {
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.singleStep = slider.singleStep();
    option.pageStep = slider.pageStep();
    option.upsideDown = slider.orientation() == Qt::Vertical ? !slider.invertedAppearance()
                                                             : slider.invertedAppearance();
    return slider.style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider)
        .center();
}

// Drags the slider's handle to the given point of the slider and lets go.
inline void dragSliderHandle(QSlider& slider, QPoint target) {
    const QPoint start = sliderHandleCentre(slider);
    QTest::mousePress(&slider, Qt::LeftButton, {}, start);
    const int steps = 8;
    for (int step = 1; step <= steps; ++step) {
        QTest::mouseMove(&slider, start + (target - start) * step / steps);
    }
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, target);
}

} // namespace yammle
