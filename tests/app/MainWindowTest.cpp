// The MainWindow driven like a user: layout, start values, every control and menu item
// through the dispatch, and values set back by the program raising no event.
#include "WindowTestSupport.h"
#include "app/ControlTable.h"
#include "app/MainLoop.h"
#include "app/PlayImage.h"
#include "app/WindowFrame.h"
#include "core/SequenceLength.h"

#include <cmath>
#include <cstring>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace yammle {

namespace {

// A real window wired to the real dispatch and a real ProgramState, with commands that are only
// recorded. Input goes in through the widgets, and a test then looks at the state, the recorded
// calls or the widgets themselves.
class MainWindowTest : public testing::Test {
  protected:
    MainWindowTest() {
        // Every event goes to the real dispatch; the count shows events the program raised.
        window.setEventHandler([this](const WindowEvent& event) {
            // Counted before the dispatch, so an event that the dispatch ignores counts as well.
            ++eventCount;
            dispatchEvent(event, state, window, commands);
        });
        window.show();
        // A constructor cannot use ASSERT macros, because they return; a window that fails to
        // appear is therefore recorded and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Finds a control as the widget type the test expects. A control of another type gives null,
    // and the failure names its id.
    template <typename Widget> Widget* control(ControlId id) {
        auto* widget = qobject_cast<Widget*>(window.control(id));
        EXPECT_NE(widget, nullptr) << "control " << static_cast<int>(id);
        return widget;
    }

    void click(ControlId id) { userClick(window.control(id)); }

    // The window's handler uses state and commands. They are declared before the window, so they
    // are destroyed after it.
    ProgramState state;
    RecordingCommands commands;
    MainWindow window{makePlayImage()};
    int eventCount = 0;
};

TEST_F(MainWindowTest, WindowIsFixedCentredAndTitled) {
    EXPECT_EQ(window.windowTitle(), "Yammle Tolvex v1.05");
    EXPECT_EQ(window.size(), QSize(541, 245));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    const QRect screen = window.screen()->geometry();
    // On a screen of 800 by 600 this is (129, 177), as integer division drops the halves.
    EXPECT_EQ(window.pos(), QPoint((screen.width() - 541) / 2, (screen.height() - 245) / 2));
    // The menu bar takes its height out of the 245 pixels; the lowest controls still fit.
    const QWidget* clientArea = window.centralWidget();
    EXPECT_EQ(clientArea->y(), window.menuBar()->height());
    // 245 - 220 leaves the menu bar at most 25 pixels.
    EXPECT_GE(clientArea->height(), 220);
}

TEST(WindowCentring, CutsAWindowLargerThanTheScreen) {
    // (1024 - 541) / 2 = 241 and (768 - 245) / 2 = 261, both rounded down.
    EXPECT_EQ(centredPosition(QRect(0, 0, 1024, 768), QSize(541, 245)), QPoint(241, 261));
    // A width of 900 on 800 would start at -50; it is held at the screen's left edge, so the title
    // bar's start stays visible. The height fits and is centred as usual.
    EXPECT_EQ(centredPosition(QRect(0, 0, 800, 600), QSize(900, 245)), QPoint(0, 177));
    // The screen's own origin is added, as for a second monitor: 100 + 129 = 229 and 50 + 177 =
    // 227.
    EXPECT_EQ(centredPosition(QRect(100, 50, 800, 600), QSize(541, 245)), QPoint(229, 227));
}

TEST_F(MainWindowTest, ControlsStandWhereTheTableSaysWithTheirStartValues) {
    const QWidget* clientArea = window.centralWidget();
    for (const ControlRow& row : MAIN_WINDOW_CONTROLS) {
        SCOPED_TRACE(static_cast<int>(row.id));
        QWidget* widget = window.control(row.id);
        ASSERT_NE(widget, nullptr);
        // Controls drawn inside a frame are children of the client area too, not of the frame.
        // Their positions in the table therefore all count from the client area's corner.
        EXPECT_EQ(widget->parentWidget(), clientArea);
        EXPECT_EQ(widget->geometry(), QRect(row.x, row.y, row.width, row.height));
        // The play button and the progress bar match none of these types; only their place is
        // checked here.
        if (auto* slider = qobject_cast<QSlider*>(widget)) {
            EXPECT_EQ(slider->orientation(),
                      row.kind == ControlKind::VerticalSlider ? Qt::Vertical : Qt::Horizontal);
            EXPECT_EQ(slider->minimum(), row.minimum);
            EXPECT_EQ(slider->maximum(), row.maximum);
            EXPECT_EQ(slider->value(), row.startValue);
        } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            EXPECT_EQ(box->text(), row.caption);
            EXPECT_FALSE(box->isChecked());
        } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
            EXPECT_EQ(frame->title(), row.caption);
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_EQ(label->text(), row.caption);
            EXPECT_TRUE(label->wordWrap());
        }
    }
    // The bar's range and start are checked apart from the table loop.
    auto* bar = control<QProgressBar>(ControlId::ProgressBar);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 20000);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(bar->isTextVisible());
}

TEST_F(MainWindowTest, TabWalksTheControlsInTheOrderOfTheirCreation) {
    // Qt gives keyboard focus only within the active window.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.control(ControlId::PlayButton)->setFocus();
    std::vector<ControlId> reached;
    // One pass over the table, pressing Tab only when the current row has the focus. If the focus
    // goes to a control that the table lists earlier, no later row matches, the walk stops there
    // and the count comes out short.
    for (const ControlRow& row : MAIN_WINDOW_CONTROLS) {
        if (QApplication::focusWidget() == window.control(row.id)) {
            reached.push_back(row.id);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    }
    // The button, the sliders and the check boxes; frames, labels and the bar take no focus.
    EXPECT_EQ(reached.size(), 15U);
    // The Tab on the last control wraps round to the first.
    EXPECT_EQ(QApplication::focusWidget(), window.control(ControlId::PlayButton));
}

TEST_F(MainWindowTest, EverySliderShowsItsSettingsStartValue) {
    // A default-made settings object is the reference, so a slider that starts elsewhere than its
    // setting fails here.
    const GeneratorSettings startValues;
    const std::pair<ControlId, int32_t> sliders[] = {
        {ControlId::DurationSlider, startValues.durationMs},
        {ControlId::FreqFromSlider, startValues.freqFromHz}, // 60, not its minimum of 30
        {ControlId::FreqToSlider, startValues.freqToHz},
        {ControlId::SegmentCountSlider, startValues.segmentCountSetting},
        {ControlId::MinSegmentLengthSlider, startValues.minSegmentPercent},
        {ControlId::EnvSlider, startValues.envelopeWidth},
        {ControlId::ChorusAmountSlider, startValues.chorusAmount},
        {ControlId::WobbleRateSlider, startValues.wobbleRate},
    };
    for (const auto& [id, value] : sliders) {
        EXPECT_EQ(control<QSlider>(id)->value(), value) << static_cast<int>(id);
    }
    // Giving the sliders their start values must not reach the dispatch as user input.
    EXPECT_EQ(eventCount, 0);
}

// The setting table as the window sees it: each setting's slider spans the table's range and
// starts at its start value.
TEST_F(MainWindowTest, SlidersTakeTheirRangeAndStartFromTheSettingTable) {
    // The second member is a reference, so each pair points at the setting row itself.
    const std::pair<ControlId, const SettingRow&> sliders[] = {
        {ControlId::DurationSlider, DURATION_SETTING},
        {ControlId::FreqFromSlider, FREQ_FROM_SETTING},
        {ControlId::FreqToSlider, FREQ_TO_SETTING},
        {ControlId::SegmentCountSlider, SEGMENT_COUNT_SETTING},
        {ControlId::MinSegmentLengthSlider, MIN_SEGMENT_SETTING},
        {ControlId::EnvSlider, ENVELOPE_SETTING},
        {ControlId::ChorusAmountSlider, CHORUS_AMOUNT_SETTING},
        {ControlId::WobbleRateSlider, WOBBLE_RATE_SETTING},
    };
    // A setting added to the table without a slider in this list fails here.
    ASSERT_EQ(std::size(sliders), SETTING_TABLE.size());
    for (const auto& [id, row] : sliders) {
        SCOPED_TRACE(std::string(row.name));
        const auto* slider = control<QSlider>(id);
        EXPECT_EQ(slider->minimum(), row.low);
        EXPECT_EQ(slider->maximum(), row.high);
        EXPECT_EQ(slider->value(), startValueOf(row));
    }
}

TEST_F(MainWindowTest, ControlsUseTheEightPointArialFont) {
    const QFont font = window.control(ControlId::DurationLabel)->font();
    EXPECT_EQ(font.family(), "Arial");
    const double dotsPerInch = window.screen()->logicalDotsPerInchY();
    // Points are 1/72 inch: at 96 dots per inch, 8 * 96 / 72 = 10.67 gives 11 pixels.
    EXPECT_EQ(font.pixelSize(), std::lround(8 * dotsPerInch / 72));
    EXPECT_EQ(window.control(ControlId::RepeatBox)->font(), font);
}

TEST_F(MainWindowTest, VerticalSlidersHaveTheirMaximumAtTheTop) {
    for (ControlId id :
         {ControlId::DurationSlider, ControlId::SegmentCountSlider, ControlId::EnvSlider}) {
        SCOPED_TRACE(static_cast<int>(id));
        auto* slider = control<QSlider>(id);
        // y 0 is the top edge of the slider and height - 1 the bottom one. The drag to the bottom
        // comes last, so the settings checked after the loop are the minimums.
        dragSliderHandle(*slider, QPoint(slider->width() / 2, 0));
        EXPECT_EQ(slider->value(), slider->maximum());
        dragSliderHandle(*slider, QPoint(slider->width() / 2, slider->height() - 1));
        EXPECT_EQ(slider->value(), slider->minimum());
    }
    EXPECT_EQ(state.settings.durationMs, 200);
    // 200 ms at 44100 samples a second.
    EXPECT_EQ(state.appState.totalSamples, 8820);
    EXPECT_EQ(state.settings.segmentCountSetting, 0);
    EXPECT_EQ(state.settings.envelopeWidth, 3);
}

// Every control that raises events, through its own kind of user input.
TEST_F(MainWindowTest, EachSliderDrivesItsSetting) {
    // Pairs a slider with a function that reads its setting from the state, so one loop can serve
    // all of them.
    struct Case {
        ControlId id;
        std::function<int32_t(const ProgramState&)> setting;
    };
    const Case cases[] = {
        {ControlId::DurationSlider, [](const ProgramState& s) { return s.settings.durationMs; }},
        {ControlId::FreqFromSlider, [](const ProgramState& s) { return s.settings.freqFromHz; }},
        {ControlId::FreqToSlider, [](const ProgramState& s) { return s.settings.freqToHz; }},
        {ControlId::SegmentCountSlider,
         [](const ProgramState& s) { return s.settings.segmentCountSetting; }},
        {ControlId::MinSegmentLengthSlider,
         [](const ProgramState& s) { return s.settings.minSegmentPercent; }},
        {ControlId::EnvSlider, [](const ProgramState& s) { return s.settings.envelopeWidth; }},
        {ControlId::ChorusAmountSlider,
         [](const ProgramState& s) { return s.settings.chorusAmount; }},
        {ControlId::WobbleRateSlider, [](const ProgramState& s) { return s.settings.wobbleRate; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.id));
        auto* slider = control<QSlider>(c.id);
        const int32_t before = slider->value();
        // Page Up must move the slider, or the comparison with the setting would prove nothing.
        // The Down key then tries the other direction with a smaller step.
        QTest::keyClick(slider, Qt::Key_PageUp);
        ASSERT_NE(slider->value(), before);
        EXPECT_EQ(c.setting(state), slider->value());
        QTest::keyClick(slider, Qt::Key_Down);
        EXPECT_EQ(c.setting(state), slider->value());
    }
    // The sample count follows the duration, which was changed twice above.
    EXPECT_EQ(state.appState.totalSamples, samplesForDuration(state.settings.durationMs));
    EXPECT_TRUE(commands.calls.empty());
}

TEST_F(MainWindowTest, EachEffectBoxDrivesItsSetting) {
    struct Case {
        ControlId id;
        // A pointer to the settings field, applied to the state as state.settings.*c.field.
        int32_t GeneratorSettings::*field;
    };
    const Case cases[] = {
        {ControlId::DistortBox, &GeneratorSettings::distortOn},
        {ControlId::FilterBox, &GeneratorSettings::filterOn},
        {ControlId::MetallicBox, &GeneratorSettings::metallicOn},
        {ControlId::ChorusBox, &GeneratorSettings::chorusOn},
        {ControlId::WobbleBox, &GeneratorSettings::wobbleOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.id));
        // The mouse ticks the box and the space bar unticks it, so both ways of input and both
        // values are covered.
        click(c.id);
        EXPECT_EQ(state.settings.*c.field, 1);
        EXPECT_TRUE(control<QCheckBox>(c.id)->isChecked());
        QTest::keyClick(window.control(c.id), Qt::Key_Space);
        EXPECT_EQ(state.settings.*c.field, 0);
    }
    EXPECT_TRUE(commands.calls.empty());
}

TEST_F(MainWindowTest, PlayButtonAndMenuItemsRunTheirCommands) {
    click(ControlId::PlayButton);
    // This first Open is recorded as "open" alone: without a loaded file no playback follows.
    for (MenuId id : {MenuId::MenuOpen, MenuId::MenuSave, MenuId::MenuAbout, MenuId::MenuHelp}) {
        chooseMenuItem(window, id);
    }
    // An Open that loaded a file is followed by a playback of it.
    commands.openSucceeds = true;
    chooseMenuItem(window, MenuId::MenuOpen);
    EXPECT_EQ(commands.calls, (std::vector<std::string>{"play", "open", "save", "showAbout",
                                                        "showHelp", "open", "playLoaded"}));
}

TEST_F(MainWindowTest, ControlsWithoutCommandsChangeNothing) {
    // A copy to compare with, taken before the clicks.
    const ProgramState before = state;
    for (ControlId id :
         {ControlId::EffectsFrame, ControlId::SequenceFrame, ControlId::DurationLabel,
          ControlId::StatusLabel, ControlId::ProgressBar}) {
        userClick(window.control(id), QPoint(3, 3)); // clear of the controls a frame holds
    }
    // Comparing the bytes covers each settings field without naming it.
    EXPECT_EQ(std::memcmp(&before.settings, &state.settings, sizeof(GeneratorSettings)), 0);
    EXPECT_TRUE(commands.calls.empty());
}

TEST_F(MainWindowTest, MenuShowsShortcutTextsWithoutShortcuts) {
    // Qt shows the text after the tab in the menu's shortcut column, but the text alone binds no
    // key.
    EXPECT_EQ(window.menuAction(MenuId::MenuOpen)->text(), "Open\tCtrl+O");
    EXPECT_EQ(window.menuAction(MenuId::MenuSave)->text(), "Save\tCtrl+S");
    EXPECT_EQ(window.menuAction(MenuId::MenuAbout)->text(), "About");
    EXPECT_EQ(window.menuAction(MenuId::MenuHelp)->text(), "Help");
    QStringList titles;
    for (QAction* title : window.menuBar()->actions()) {
        titles << title->text();
    }
    EXPECT_EQ(titles, QStringList({"File", "?"}));

    // Tried on the window and on a control inside it, since a working shortcut would answer from
    // either.
    for (QWidget* target :
         {static_cast<QWidget*>(&window), window.control(ControlId::PlayButton)}) {
        QTest::keyClick(target, Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
    }
    EXPECT_TRUE(commands.calls.empty());
}

TEST_F(MainWindowTest, FreqFromDraggedAboveFreqToSpringsBackWithoutAnEventOfItsOwn) {
    auto* from = control<QSlider>(ControlId::FreqFromSlider);
    // A drag may raise several events, so only the resulting value is checked here; the events are
    // counted for single key presses below.
    dragSliderHandle(*from, QPoint(from->width() / 2, 0));
    EXPECT_EQ(from->value(), 450);
    EXPECT_EQ(state.settings.freqFromHz, 450);

    // One key press is one event; setting the slider back raises none.
    eventCount = 0;
    // The slider moves up, the dispatch puts it back to 450, and only the user's move is counted.
    QTest::keyClick(from, Qt::Key_PageUp);
    EXPECT_EQ(from->value(), 450);
    EXPECT_EQ(eventCount, 1);

    auto* to = control<QSlider>(ControlId::FreqToSlider);
    eventCount = 0;
    // Home asks for the slider's minimum. With freqFrom at 450, freqTo ends at 450 as well, again
    // with a single event.
    QTest::keyClick(to, Qt::Key_Home);
    EXPECT_EQ(to->value(), 450);
    EXPECT_EQ(state.settings.freqToHz, 450);
    EXPECT_EQ(eventCount, 1);
}

TEST_F(MainWindowTest, RepeatIsRefusedBeforeTheFirstPlayback) {
    // The click ticks the box and the dispatch takes the tick away again, as a fresh state has no
    // sequence to repeat.
    click(ControlId::RepeatBox);
    EXPECT_FALSE(control<QCheckBox>(ControlId::RepeatBox)->isChecked());
    EXPECT_EQ(state.appState.repeatMode, 0);
}

TEST_F(MainWindowTest, DurationIsIgnoredWhileRepeatingAndTakenWhenRepeatIsUnticked) {
    // Stands in for a first playback, without which the tick would be refused.
    state.appState.hasSequence = 1;
    click(ControlId::RepeatBox);
    EXPECT_TRUE(control<QCheckBox>(ControlId::RepeatBox)->isChecked());
    EXPECT_EQ(state.appState.repeatMode, 1);

    auto* duration = control<QSlider>(ControlId::DurationSlider);
    QTest::keyClick(duration, Qt::Key_PageUp);
    // The slider keeps its new place while the setting and the sample count, 88200 for 2000 ms,
    // stay as they were.
    EXPECT_GT(duration->value(), 2000);
    EXPECT_EQ(state.settings.durationMs, 2000);
    EXPECT_EQ(state.appState.totalSamples, 88200);

    click(ControlId::RepeatBox);
    EXPECT_EQ(state.appState.repeatMode, 0);
    // Unticking reads the slider where it now stands, so a move made while repeating is not lost.
    EXPECT_EQ(state.settings.durationMs, duration->value());
    EXPECT_EQ(state.appState.totalSamples, samplesForDuration(duration->value()));
}

TEST_F(MainWindowTest, CloseRequestEndsTheMainLoopWithTheWindowStillThere) {
    // Takes the fixture's handler off, so that it plays no part in how the main loop sees the
    // close.
    window.setEventHandler({});
    // A timer of 0 ms fires once events are processed, which is inside runMainLoop. A close called
    // directly would come before the loop had started.
    QTimer::singleShot(0, &window, [this] { window.close(); });
    runMainLoop(window, state, commands);
    EXPECT_TRUE(commands.quitRequested());
    // The close request only asks to quit; the window is not hidden by it.
    EXPECT_TRUE(window.isVisible());
}

TEST_F(MainWindowTest, PlannerFeedbackShowsProgressStatusAndDurationWithoutEvents) {
    // The calls go through the interface that the planner knows, not through the window's own
    // methods.
    PlannerFeedback& feedback = window;
    feedback.showAttempt(1234);
    feedback.showCriteria(CriteriaStatus::Unmet);
    feedback.showDuration(7600);
    feedback.showDuration(132); // below the slider's minimum
    feedback.betweenAttempts();
    EXPECT_EQ(control<QProgressBar>(ControlId::ProgressBar)->value(), 1234);
    EXPECT_EQ(control<QLabel>(ControlId::StatusLabel)->text(), "Cannot Meet Criteria!");
    // 132 is held to the slider's minimum of 200, and the 7600 shown before it is replaced.
    EXPECT_EQ(control<QSlider>(ControlId::DurationSlider)->value(), 200);
    EXPECT_EQ(eventCount, 0);
    // The slider shows a duration here without changing the setting, which keeps its start value
    // of 2000.
    EXPECT_EQ(state.settings.durationMs, 2000);
}

// The smallest rectangle that holds every dark pixel of an image.
QRect darkPixelBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 64) {
                // Uniting with an empty rectangle gives the other one, so the first dark pixel
                // needs no special case.
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

TEST(PlayButton, ShowsThePictureOrFallsBackToText) {
    const QPixmap picture = makePlayImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(100, 80));
    // Black on white, with grey where the smooth scaling blended them.
    const QImage pixels = picture.toImage();
    int dark = 0;
    int light = 0;
    int grey = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            // Below 64 counts as dark, above 192 as light, and 64 to 192 as grey. The conditional
            // yields the counter itself, so the += raises the chosen one.
            const int level = qGray(pixels.pixel(x, y));
            (level < 64 ? dark : level > 192 ? light : grey) += 1;
        }
    }
    EXPECT_GT(dark, 1000);
    EXPECT_GT(light, 1000);
    EXPECT_GT(grey, 0);

    MainWindow withPicture(picture);
    auto* button = qobject_cast<QPushButton*>(withPicture.control(ControlId::PlayButton));
    EXPECT_TRUE(button->text().isEmpty());
    EXPECT_EQ(button->iconSize(), QSize(100, 80));
    EXPECT_FALSE(button->icon().isNull());

    // While held down the picture moves one pixel right and down.
    const QRect upPicture = darkPixelBounds(button->grab().toImage());
    // setDown changes only how the button looks; it is not a click.
    button->setDown(true);
    const QRect downPicture = darkPixelBounds(button->grab().toImage());
    button->setDown(false);
    // Without this check, a button drawn with no dark pixels would leave nothing to compare.
    ASSERT_FALSE(upPicture.isEmpty());
    EXPECT_EQ(downPicture, upPicture.translated(1, 1));

    // A missing picture gives a null pixmap and no error, and the button then shows its text.
    EXPECT_TRUE(makePlayImage(QStringLiteral(":/no-such-picture.bmp")).isNull());
    MainWindow withoutPicture{QPixmap()};
    button = qobject_cast<QPushButton*>(withoutPicture.control(ControlId::PlayButton));
    EXPECT_EQ(button->text(), "Play");
    EXPECT_TRUE(button->icon().isNull());
    // The button has the same place and size without a picture.
    EXPECT_EQ(button->geometry(), QRect(400, 28, 110, 90));
}

} // namespace

} // namespace yammle
