// File > Save Voice and File > Open Voice in the window: every setting control comes back as it
// was saved, the settings follow the controls, and a bad voice file changes nothing.
#include "app/VoiceCommands.h"

#include "WindowTestSupport.h"
#include "app/WindowCommands.h"
#include "file/VoiceFile.h"
#include "playback/RecordingPortAudio.h"
#include "support/ByteFiles.h"

#include <cstdlib>
#include <cstring>

namespace yammle {

namespace {

using Setting = std::pair<ControlId, int32_t>;

// Joins a real window to the real commands through the event dispatch, so the tests can check the
// controls and the settings behind them together. Members are built in the order they are
// declared, so the commands have to stay last, after everything that is passed to them. Only the
// dialogs and the audio output are scripted or recorded.
class VoiceMenuTest : public testing::Test {
  protected:
    // The body runs after the members are built, so the variable is set when the commands object
    // already exists. The voice folder therefore has to be looked up when a command runs, and the
    // start path checked in the save test depends on that.
    VoiceMenuTest() {
        // The dialogs start in the user's voice folder, which the commands create.
        setenv("XDG_DATA_HOME", (folder.path / "data").string().c_str(), 1);
        window.setEventHandler(
            [this](const WindowEvent& event) { dispatchEvent(event, state, window, commands); });
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // The environment belongs to the whole process, so a later test would otherwise be sent to
    // this test's folder.
    ~VoiceMenuTest() override { unsetenv("XDG_DATA_HOME"); }

    // Moves the controls as a user would, each move running its setting command.
    void moveControls(const std::vector<Setting>& settings) {
        // Setting a control from code raises no event, so the event is dispatched by hand after
        // each move. The order of the list matters, as each command sees the values the earlier
        // entries left behind.
        for (const auto& [id, value] : settings) {
            window.setControlValue(id, value);
            dispatchEvent({EventKind::Control, static_cast<int32_t>(id)}, state, window, commands);
        }
    }

    void expectControls(const std::vector<Setting>& settings) {
        for (const auto& [id, value] : settings) {
            EXPECT_EQ(window.controlValue(id), value) << static_cast<int>(id);
        }
    }

    TemporaryFolder folder;
    ProgramState state;
    MersenneRandomSource random{1};
    RecordingPortAudio portAudio;
    ScriptedDialogs dialogs;
    MainWindow window{QPixmap()};
    WindowCommands commands{state, random, window, dialogs, portAudio};
};

// Frq To is listed first: a voice must get past the Frq From the window shows.
const std::vector<Setting> SAVED = {
    {ControlId::DurationSlider, 3100},
    {ControlId::FreqToSlider, 700},
    {ControlId::FreqFromSlider, 520},
    {ControlId::SegmentCountSlider, 77},
    {ControlId::MinSegmentLengthSlider, 20},
    {ControlId::EnvSlider, 9},
    {ControlId::DistortBox, 1},
    {ControlId::FilterBox, 0},
    {ControlId::MetallicBox, 1},
    {ControlId::ChorusBox, 0},
    {ControlId::WobbleBox, 1},
    {ControlId::ChorusAmountSlider, 60},
    {ControlId::WobbleRateSlider, 71},
};

// Every value different from SAVED; Frq To lies below the saved Frq From.
const std::vector<Setting> OTHERS = {
    {ControlId::FreqFromSlider, 30},
    {ControlId::FreqToSlider, 40},
    {ControlId::DurationSlider, 500},
    {ControlId::SegmentCountSlider, 3},
    {ControlId::MinSegmentLengthSlider, 60},
    {ControlId::EnvSlider, 50},
    {ControlId::DistortBox, 0},
    {ControlId::FilterBox, 1},
    {ControlId::MetallicBox, 0},
    {ControlId::ChorusBox, 1},
    {ControlId::WobbleBox, 0},
    {ControlId::ChorusAmountSlider, 11},
    {ControlId::WobbleRateSlider, 12},
};

TEST_F(VoiceMenuTest, FileMenuListsTheVoiceItemsAfterOpenAndSaveThenExport) {
    // The first entry of the menu bar is the File menu. In the item texts below, the tab separates
    // the label from the shortcut shown at the right.
    QMenu* file = window.menuBar()->actions().at(0)->menu();
    ASSERT_NE(file, nullptr);
    QStringList texts;
    for (const QAction* action : file->actions()) {
        texts << action->text();
    }
    EXPECT_EQ(texts, (QStringList{"Open\tCtrl+O", "Save\tCtrl+S", "Open Voice...", "Save Voice...",
                                  "Export Audio..."}));
}

TEST_F(VoiceMenuTest, SaveVoiceThenOpenVoiceRestoresEveryControl) {
    moveControls(SAVED);
    // Makes sure the controls took the values unchanged before the test builds on them; a slider
    // silently clamps a value outside its range.
    expectControls(SAVED);
    // Given without an extension: the file is expected as hero.json, and the voice inside takes
    // the name hero.
    dialogs.answer = (folder.path / "hero").string();
    chooseMenuItem(window, MenuId::MenuSaveVoice);
    ASSERT_EQ(dialogs.requests.size(), 1U);
    EXPECT_EQ(dialogs.requests[0].title, "Please choose file to save the voice");
    EXPECT_EQ(dialogs.requests[0].startPath,
              (folder.path / "data/yammle/voices/MyVoice.json").string());
    EXPECT_EQ(dialogs.requests[0].filter, "Yammle voice (*.json)|*.json");
    // Reads the file without the window, so a fault in saving is told apart from a fault in
    // opening.
    const VoiceReadResult saved = readVoiceFile(folder.path / "hero.json");
    ASSERT_TRUE(saved.voice) << saved.error;
    EXPECT_EQ(saved.voice->name, "hero");
    // Copied here because the next moves overwrite the settings in the state.
    const GeneratorSettings savedSettings = state.settings;

    // Leaves the window at Frq From 30 and Frq To 40 while the voice holds 520 and 700. Applying
    // 520 while the upper limit is still 40 must not spoil the result.
    moveControls(OTHERS);
    expectControls(OTHERS);
    dialogs.answer = (folder.path / "hero.json").string();
    chooseMenuItem(window, MenuId::MenuOpenVoice);
    expectControls(SAVED);
    // Comparing bytes covers every field without listing them, including fields without a control.
    // It relies on the struct having no padding, whose bytes need not match.
    EXPECT_EQ(std::memcmp(&state.settings, &savedSettings, sizeof savedSettings), 0);
    EXPECT_EQ(std::memcmp(&saved.voice->settings, &savedSettings, sizeof savedSettings), 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(VoiceMenuTest, OpenVoiceOfABadFileOrCancelledChangesNothing) {
    moveControls(OTHERS);
    const GeneratorSettings before = state.settings;
    // The width 2 lies just below the smallest allowed value, 3, so this also checks the lower
    // edge of the range.
    writeBytes(folder.path / "bad.json", R"({"name": "x", "envelopeWidth": 2})");
    for (const std::string& answer : {std::string(), (folder.path / "bad.json").string(),
                                      (folder.path / "missing.json").string()}) {
        SCOPED_TRACE(answer);
        dialogs.answer = answer;
        chooseMenuItem(window, MenuId::MenuOpenVoice);
        expectControls(OTHERS);
        // Checked after each attempt, so the trace names the answer that changed something.
        EXPECT_EQ(std::memcmp(&state.settings, &before, sizeof before), 0);
    }
    // Three attempts give two messages, as cancelling is silent. The bad file is tried before the
    // missing one, so its message is the first.
    ASSERT_EQ(dialogs.messages.size(), 2U);
    EXPECT_EQ(dialogs.messages[0].first, "Informer");
    EXPECT_NE(
        dialogs.messages[0].second.find("\"envelopeWidth\" must be a whole number from 3 to 65"),
        std::string::npos);
}

} // namespace

} // namespace yammle
