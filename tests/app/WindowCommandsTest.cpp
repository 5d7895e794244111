// The window's commands over the real planner, a recording PortAudio and scripted dialogs:
// Play with the planner's feedback, input during planning, the audio error, Help and About.
#include "app/WindowCommands.h"

#include "WindowTestSupport.h"
#include "app/HelpWindow.h"
#include "app/InfoTexts.h"
#include "app/MainLoop.h"
#include "app/PlayImage.h"
#include "core/SequenceLength.h"
#include "playback/RecordingPortAudio.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QScrollBar>
#include <QTextEdit>

namespace yammle {

namespace {

// Operates the real window with clicks, keys and menu choices and checks the program state, the
// widgets and the recorded audio afterwards. Input travels from the widget through the connected
// dispatch to the commands, which run the real planner before handing the sequence to the player.
// The window is connected and shown before each test, since clicks, focus and activation need it
// on screen. Modal boxes hold up the call that opens them, so their checks are registered
// beforehand.
class WindowCommandsTest : public testing::Test {
  protected:
    WindowCommandsTest() {
        connectDispatch(window, state, commands);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void click(ControlId id) { userClick(window.control(id)); }

    // A user's click on a widget, waiting in the queue until the program next takes events.
    static void queueClick(QWidget* widget) {
        const QPointF centre = QRectF(widget->rect()).center();
        const QPointF global = widget->mapToGlobal(centre);
        // A click is a press followed by a release. Qt reports the buttons held after the event,
        // so the left button is listed for the press and none for the release.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The queue takes ownership of a posted event and deletes it after delivery, so it
            // must be made with new.
            QCoreApplication::postEvent(
                widget,
                new QMouseEvent(type, centre, global, Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
        }
    }

    ProgramState state;
    // A fixed seed makes every run plan the same sequence.
    MersenneRandomSource random{20240601};
    RecordingPortAudio portAudio;
    ScriptedDialogs dialogs;
    MainWindow window{makePlayImage()};
    WindowCommands commands{state, random, window, dialogs, portAudio};
};

TEST_F(WindowCommandsTest, PlayPlansShowsProgressAndPlaysForTheDuration) {
    // Leaves a text behind so that the empty label below shows that Play cleared it.
    static_cast<QLabel*>(window.control(ControlId::StatusLabel))->setText("stale");
    click(ControlId::PlayButton);
    EXPECT_EQ(state.appState.hasSequence, 1);
    // The untouched duration of 2000 ms gives 2000 × 44.1 = 88200 samples, plus the trailing
    // element.
    EXPECT_EQ(state.sequenceBuffer.size(), 88201U);
    EXPECT_GE(window.controlValue(ControlId::ProgressBar), 1);
    EXPECT_TRUE(static_cast<QLabel*>(window.control(ControlId::StatusLabel))->text().isEmpty());
    EXPECT_EQ(portAudio.samplesToHandOut, 88200);
    EXPECT_FALSE(commands.quitRequested());

    // Now Repeat may be ticked, and Play replays without planning.
    click(ControlId::RepeatBox);
    EXPECT_EQ(state.appState.repeatMode, 1);
    const SequenceBuffer played = state.sequenceBuffer;
    // Set back to zero so that a planning during the second press would show as movement of the
    // bar.
    window.setControlValue(ControlId::ProgressBar, 0);
    click(ControlId::PlayButton);
    EXPECT_EQ(window.controlValue(ControlId::ProgressBar), 0);
    EXPECT_EQ(state.sequenceBuffer, played);
}

TEST_F(WindowCommandsTest, InputDuringPlanningIsConsumedWithoutEffect) {
    // Clicks that wait while Play plans reach the window when the planner lets it repaint.
    queueClick(window.control(ControlId::DistortBox));
    // Repeat is disturbed as well as a sound setting, because it belongs to the program state and
    // not to the generator settings.
    queueClick(window.control(ControlId::RepeatBox));
    // A request to close the window counts as input too, and must not end the program in the
    // middle of a planning.
    QCoreApplication::postEvent(&window, new QCloseEvent);
    click(ControlId::PlayButton);
    EXPECT_EQ(state.appState.hasSequence, 1);

    // Widget and setting are checked separately, since a box could change its look without its
    // command running, or the other way round.
    EXPECT_FALSE(static_cast<QCheckBox*>(window.control(ControlId::DistortBox))->isChecked());
    EXPECT_EQ(state.settings.distortOn, 0);
    EXPECT_FALSE(static_cast<QCheckBox*>(window.control(ControlId::RepeatBox))->isChecked());
    EXPECT_EQ(state.appState.repeatMode, 0);
    EXPECT_FALSE(commands.quitRequested());

    // Afterwards input works again.
    click(ControlId::DistortBox);
    EXPECT_EQ(state.settings.distortOn, 1);
}

TEST_F(WindowCommandsTest, ShorteningMovesTheDurationSliderAndShowsTheMessage) {
    // 8000 ms with 100 % segments cannot be planned before the sequence is shortened.
    auto* duration = static_cast<QSlider*>(window.control(ControlId::DurationSlider));
    // The End key moves a slider to its maximum and raises the same events as a user would, so the
    // settings follow without a dispatch by hand.
    QTest::keyClick(duration, Qt::Key_End);
    QTest::keyClick(window.control(ControlId::SegmentCountSlider), Qt::Key_End);
    ASSERT_EQ(state.settings.durationMs, 8000);
    click(ControlId::PlayButton);
    EXPECT_LT(state.settings.durationMs, 8000);
    // The slider cannot show less than 200, so a sequence shortened to 150 ms, say, would appear
    // as 200 while the settings keep 150.
    EXPECT_EQ(duration->value(), std::max(state.settings.durationMs, 200));
    EXPECT_EQ(window.controlValue(ControlId::ProgressBar), 20000);
    EXPECT_EQ(static_cast<QLabel*>(window.control(ControlId::StatusLabel))->text(),
              "Cannot Meet Criteria!");
    // The playback length must come from the shortened duration and not from the 8000 ms asked
    // for.
    EXPECT_EQ(portAudio.samplesToHandOut, samplesForDuration(state.settings.durationMs));
}

TEST_F(WindowCommandsTest, AudioErrorIsShownUnderAnEmptyTitleAndEndsTheProgram) {
    portAudio.openResult = paInvalidDevice;
    // Starts with a text other than the expected empty title, so the check fails if no box ever
    // opens.
    QString title = "unset";
    QString text;
    whenModalOpens([&](QWidget* modal) {
        title = modal->windowTitle();
        text = static_cast<QMessageBox*>(modal)->text();
    });
    // The main loop does not return until the program is to end, so the click is left to a timer
    // that fires once the loop is running. The audio error is what ends the loop again.
    QTimer::singleShot(0, &window, [this] { click(ControlId::PlayButton); });
    runMainLoop(window, state, commands);
    EXPECT_EQ(title, "");
    EXPECT_EQ(text, "Invalid device");
    EXPECT_TRUE(commands.quitRequested());
    // The planning finished before the output failed to open, so the sequence is kept despite the
    // error.
    EXPECT_EQ(state.appState.hasSequence, 1);
}

TEST_F(WindowCommandsTest, AboutIsModalForTheWholeProgram) {
    // Set as the last step of the lambda. It stays false if no box opens or if the ASSERT leaves
    // the lambda early, and the check at the end then fails.
    bool checked = false;
    whenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "About");
        EXPECT_EQ(box->text(), "Yammle Tolvex v1.05\nDedicated To meeting your high\nquality "
                               "yammle generation needs");
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        // The MainWindow ignores input meanwhile.
        click(ControlId::DistortBox);
        EXPECT_EQ(state.settings.distortOn, 0);
        checked = true;
    });
    chooseMenuItem(window, MenuId::MenuAbout);
    EXPECT_TRUE(checked);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(WindowCommandsTest, HelpTwiceLeavesOneNewWindowScrolledToTheTopWithTheFocus) {
    chooseMenuItem(window, MenuId::MenuHelp);
    ASSERT_EQ(helpWindowsOf(&window).size(), 1);
    // The guarded pointer turns null when the window is destroyed, so the later check proves that
    // the old window is gone and not merely hidden.
    QPointer<HelpWindow> first = helpWindowsOf(&window).constFirst();
    // Scrolled away from the top so that a reused window would show up by its position.
    first->textArea()->verticalScrollBar()->setValue(100);

    chooseMenuItem(window, MenuId::MenuHelp);
    ASSERT_EQ(helpWindowsOf(&window).size(), 1);
    EXPECT_TRUE(first.isNull());
    HelpWindow* help = helpWindowsOf(&window).constFirst();
    // Activation arrives from the window system some time after showing, and the focus check below
    // is meaningful only once it has.
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    EXPECT_EQ(help->windowTitle(), "Yammle Tolvex v1.05 Help");
    EXPECT_EQ(help->size(), QSize(640, 373));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(help->minimumSize(), help->maximumSize());
    EXPECT_EQ(help->parentWidget(), &window);
    QTextEdit* text = help->textArea();
    EXPECT_EQ(text->geometry(), QRect(5, 5, 630, 360));
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(text->verticalScrollBar()->value(), 0);
    EXPECT_EQ(QApplication::focusWidget(), text);
    EXPECT_EQ(text->toPlainText().toStdString(), withLineFeeds(HELP_TEXT));
}

TEST_F(WindowCommandsTest, MainWindowWorksWhileHelpIsOpenAndGetsActivatedWhenItCloses) {
    chooseMenuItem(window, MenuId::MenuHelp);
    // Closing frees the window, so it is held through a guard that notices.
    const QPointer<HelpWindow> help = helpWindowsOf(&window).constFirst();
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    // Typing into the help text changes neither the text nor the settings.
    QTest::keyClicks(help->textArea(), "xyz");
    // Compared with the whole text, so a single typed letter anywhere would be noticed.
    EXPECT_EQ(help->textArea()->toPlainText().toStdString(), withLineFeeds(HELP_TEXT));

    click(ControlId::FilterBox);
    EXPECT_EQ(state.settings.filterOn, 1);
    // A complete planning and playback runs while the help window stays open, which a modal help
    // window would prevent.
    click(ControlId::PlayButton);
    EXPECT_EQ(state.appState.hasSequence, 1);

    help->close();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    // Deletion may follow the closing only later, so a window that still exists but is hidden is
    // accepted as well.
    EXPECT_TRUE(help.isNull() || !help->isVisible());
}

TEST(HelpText, LinesAndBlankLinesAsWritten) {
    EXPECT_EQ(HELP_TEXT.size(), 2482U);
    EXPECT_EQ(std::count(HELP_TEXT.begin(), HELP_TEXT.end(), '\r'), 40);
    // The stored text breaks its lines with carriage returns alone. A stray line feed would mix
    // the two before the conversion for display.
    EXPECT_EQ(HELP_TEXT.find('\n'), std::string_view::npos);
    const std::string shown = withLineFeeds(HELP_TEXT);
    EXPECT_EQ(shown.substr(0, 2), "\n*");                    // an empty first line
    EXPECT_TRUE(shown.ends_with("ring modulator effect\n")); // after the Wobble paragraph
    EXPECT_NE(shown.find("\n\n*Env: adjusts"), std::string::npos);

    // Stored with carriage returns too, whereas the About box is expected to show line feeds, so
    // the text is converted on its way there.
    EXPECT_EQ(ABOUT_TEXT, "Yammle Tolvex v1.05\rDedicated To meeting your high\rquality yammle "
                          "generation needs");
}

} // namespace

} // namespace yammle
