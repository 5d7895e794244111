// The Open and Save commands with scripted dialogs and real files, the name completion,
// File > Open through the window, and Qt's own file dialog as the commands set it up.
#include "app/OpenSaveCommands.h"

#include "WindowTestSupport.h"
#include "app/MainLoop.h"
#include "app/QtCommandDialogs.h"
#include "app/WindowCommands.h"
#include "file/SequenceFile.h"
#include "playback/RecordingPortAudio.h"
#include "support/ByteFiles.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <future>
#include <sys/stat.h>
#include <thread>

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>

namespace yammle {

namespace {

// Drives the Open and Save commands with a scripted dialog answer and a temporary folder, then
// compares the program state, the recorded dialog requests, the messages and the bytes on disk
// with the expected ones. The extension rule is tested alone first, because the save tests depend
// on it to know which file to look for. The fixture tests call the commands directly with a
// recording panel. The window test goes through the menu and the event dispatch instead, and the
// last test puts Qt's real dialog in place of the scripted one.
TEST(SaveName, GetsTheSequenceExtensionUnlessItEndsInOne) {
    // The pairs pin down a comparison of the last three characters that ignores case: take1.yt.txt
    // ends in "txt" and so gets a second ending, and take1yt gets one because the dot is missing.
    const std::pair<const char*, const char*> cases[] = {
        {"/home/ann/take1", "/home/ann/take1.yt"},
        {"/home/ann/take1.YT", "/home/ann/take1.YT"},
        {"/home/ann/take1.Yt", "/home/ann/take1.Yt"},
        {"/home/ann/take1.yt", "/home/ann/take1.yt"},
        {"/home/ann/take1.yt.txt", "/home/ann/take1.yt.txt.yt"},
        {"/home/ann/take1yt", "/home/ann/take1yt.yt"},
        {"yt", "yt.yt"}, // shorter than three characters: compared whole
        {".yt", ".yt"},
    };
    for (const auto& [chosen, saved] : cases) {
        EXPECT_EQ(withSequenceExtension(chosen), saved) << chosen;
    }
}

// The test framework builds a new fixture for each test, so recorded requests, messages and set
// values start empty and the index 0 used below is the first request of that test.
class OpenSaveTest : public testing::Test {
  protected:
    // Records what the commands set on the Repeat box.
    class RecordingPanel final : public ControlPanel {
      public:
        std::vector<std::pair<ControlId, int32_t>> setValues;
        // Reads as 0 for whatever control is asked, so a command that took a setting from the
        // panel would get 0 and not a plausible slider value.
        int32_t controlValue(ControlId /*id*/) const override { return 0; }
        // Keeps the calls in order and with duplicates, so comparing the whole vector also catches
        // an extra or repeated call.
        void setControlValue(ControlId id, int32_t value) override {
            setValues.emplace_back(id, value);
        }
    };

    ProgramState state;
    ScriptedDialogs dialogs;
    RecordingPanel panel;
    TemporaryFolder folder;
};

TEST_F(OpenSaveTest, SaveWritesEveryElementUnderTheCompletedName) {
    state.sequenceBuffer = {0.25, -0.5, 0.0};
    dialogs.answer = (folder.path / "take1").string();
    saveCommand(state, dialogs);
    // Has to stop the test on failure, since requests[0] would otherwise be read from an empty
    // vector.
    ASSERT_EQ(dialogs.requests.size(), 1U);
    EXPECT_EQ(dialogs.requests[0].title, "Please choose file to save");
    EXPECT_EQ(dialogs.requests[0].startPath, defaultDirectory() + "GloriousYammle.yt");
    EXPECT_EQ(dialogs.requests[0].filter, "YammleTolvex (*.yt)|*.yt");
    EXPECT_TRUE(dialogs.messages.empty());
    // Three elements of 8 bytes make 24, so the trailing element is in the file and there is no
    // room for a header. The call throws if the completed name does not exist, which also fails
    // the test.
    EXPECT_EQ(std::filesystem::file_size(folder.path / "take1.yt"), 24U);
}

TEST_F(OpenSaveTest, SaveCancelledOrFailingSaysSoInAnInformerBox) {
    dialogs.answer = "";
    saveCommand(state, dialogs);
    // The parent folder is never created, so the write fails whatever rights the user running the
    // tests has.
    const std::string unwritable = (folder.path / "no-such-folder" / "take2").string();
    dialogs.answer = unwritable;
    saveCommand(state, dialogs);
    using Message = std::pair<std::string, std::string>;
    // The cancelled dialog gets the general text, while the failed write names the full path
    // including the .yt that the command added.
    EXPECT_EQ(dialogs.messages,
              (std::vector<Message>{{"Informer", "Your Yammle Tolvex sequence is not saved!"},
                                    {"Informer", unwritable + ".yt is not saved!"}}));
}

TEST_F(OpenSaveTest, OpenOfTwelveBytesLoadsOneSampleAndTurnsRepeatOn) {
    double sample = 0.75;
    // Twelve bytes are one whole double and four bytes over. The filler is not zero, so a leftover
    // that was taken for sample data would not pass as silence.
    std::string bytes(12, '\xAB');
    std::memcpy(bytes.data(), &sample, sizeof sample);
    writeBytes(folder.path / "short.bin", bytes); // any name is read
    dialogs.answer = (folder.path / "short.bin").string();
    // Starts away from zero so that the 0 expected below can only come from the command resetting
    // it.
    state.appState.playPosition = 500;

    ASSERT_TRUE(openCommand(state, dialogs, panel));
    EXPECT_EQ(dialogs.requests[0].title, "Please choose file to open");
    EXPECT_EQ(dialogs.requests[0].startPath, defaultDirectory());
    EXPECT_EQ(dialogs.requests[0].filter, "YammleTolvex (*.yt)|*.yt");
    EXPECT_EQ(state.appState.totalSamples, 1);
    // The buffer holds one element more than there are samples: one sample read, two elements
    // kept.
    EXPECT_EQ(state.sequenceBuffer.size(), 2U);
    EXPECT_EQ(state.sequenceBuffer[0], 0.75);
    EXPECT_EQ(state.settings.durationMs, 0); // trunc(1 × 1000 / 44100)
    EXPECT_EQ(state.appState.repeatMode, 1);
    EXPECT_EQ(state.appState.playPosition, 0);
    using Set = std::pair<ControlId, int32_t>;
    EXPECT_EQ(panel.setValues, (std::vector<Set>{{ControlId::RepeatBox, 1}}));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(OpenSaveTest, SavedSequenceOpensWithItsTrailingElementAsTheLastSample) {
    // One second of 44100 samples plus the trailing element. Save writes all 44101 elements and
    // Open counts every 8 bytes as a sample, so the reopened loop is one sample longer than the
    // saved one.
    state.sequenceBuffer.assign(44101, 0.5);
    // The same answer serves both dialogs. It already ends in .yt, so Save writes exactly the path
    // that Open then reads.
    dialogs.answer = (folder.path / "second.yt").string();
    saveCommand(state, dialogs);
    ASSERT_TRUE(openCommand(state, dialogs, panel));
    EXPECT_EQ(state.appState.totalSamples, 44101);
    EXPECT_EQ(state.settings.durationMs, 1000); // trunc(1000.02...)
}

// Cancelled, empty, missing, a folder, a FIFO (whose opening used to freeze the window) and a
// file of NaN and infinite samples (which used to reach the device): all refused silently.
TEST_F(OpenSaveTest, OpenCancelledOrOfAnUnusableFileChangesNothingSilently) {
    writeBytes(folder.path / "empty.yt", {});
    std::filesystem::create_directory(folder.path / "folder.yt");
    // Nothing ever writes to this FIFO, so a plain blocking open for reading would wait forever.
    // The thread and the time limit below are there for this case.
    ASSERT_EQ(mkfifo((folder.path / "pipe.yt").c_str(), 0600), 0);
    // The first sample is a good one, so a check that looked at the first element alone would
    // accept the file.
    const std::array<double, 3> nonFinite = {0.5, std::nan(""), HUGE_VAL};
    writeBytes(folder.path / "nan.yt",
               std::string(reinterpret_cast<const char*>(nonFinite.data()), sizeof nonFinite));
    for (const std::string name :
         {"", "empty.yt", "missing.yt", "folder.yt", "pipe.yt", "nan.yt"}) {
        SCOPED_TRACE(name);
        // The empty name stays as it is because it plays the cancelled dialog; joined to the
        // folder it would name the folder instead.
        dialogs.answer = name.empty() ? name : (folder.path / name).string();
        std::promise<bool> opened;
        std::future<bool> result = opened.get_future();
        // Open runs on its own thread so that the test can give up after five seconds. The state
        // is read again only after the join, when that thread has finished with it.
        std::thread opening([&] { opened.set_value(openCommand(state, dialogs, panel)); });
        if (result.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // Destroying a thread that is still joinable ends the whole process, so it is detached
            // before FAIL returns.
            opening.detach();
            FAIL() << "Open hangs";
        }
        opening.join();
        EXPECT_FALSE(result.get());
    }
    // An untouched state supplies the expected values, so the test does not repeat the defaults.
    // One check after the loop is enough, as none of the six attempts may leave a trace.
    const ProgramState fresh;
    EXPECT_EQ(state.sequenceBuffer, fresh.sequenceBuffer);
    EXPECT_EQ(state.appState.totalSamples, fresh.appState.totalSamples);
    EXPECT_EQ(state.settings.durationMs, fresh.settings.durationMs);
    EXPECT_EQ(state.appState.repeatMode, 0);
    EXPECT_TRUE(panel.setValues.empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

// File > Open in the window: the box is ticked without an event, the slider stays, and the
// loaded sequence plays at once without a planning.
TEST(FileOpenInTheWindow, TicksRepeatAndPlaysTheLoadedSequence) {
    TemporaryFolder folder;
    // 4411 zero samples: 4411 × 1000 / 44100 is 100.02, which is cut to the 100 ms expected below.
    writeBytes(folder.path / "loaded.yt", std::string(8 * 4410 + 8, '\0'));
    ProgramState state;
    MersenneRandomSource random(1);
    RecordingPortAudio portAudio;
    ScriptedDialogs dialogs;
    dialogs.answer = (folder.path / "loaded.yt").string();
    MainWindow window{QPixmap()};
    WindowCommands commands(state, random, window, dialogs, portAudio);
    int eventCount = 0;
    // Counts before dispatching, so an event raised by the command itself while it ticks the box
    // would show up as a second one.
    window.setEventHandler([&](const WindowEvent& event) {
        ++eventCount;
        dispatchEvent(event, state, window, commands);
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    chooseMenuItem(window, MenuId::MenuOpen);
    EXPECT_EQ(eventCount, 1); // the menu event alone
    EXPECT_TRUE(static_cast<QCheckBox*>(window.control(ControlId::RepeatBox))->isChecked());
    EXPECT_EQ(window.controlValue(ControlId::DurationSlider), 2000);
    EXPECT_EQ(state.settings.durationMs, 100);
    EXPECT_EQ(state.appState.hasSequence, 1);
    // The length played follows from the duration, 100 ms × 44.1 = 4410, and not from the 4411
    // samples in the file.
    EXPECT_EQ(portAudio.samplesToHandOut, 4410);
    EXPECT_EQ(window.controlValue(ControlId::ProgressBar), 0); // nothing was planned

    // Unticking Repeat takes the duration from the slider again.
    userClick(window.control(ControlId::RepeatBox));
    EXPECT_EQ(state.settings.durationMs, 2000);
    EXPECT_EQ(state.appState.totalSamples, 88200);
}

// Qt's own dialog as the commands set it up: title, the one preselected filter, the folder
// and proposed name; no extension is added and an existing file is replaced without asking.
TEST(QtFileDialog, OpensInTheStartFolderWithTheProposedNameAndOneFilter) {
    EXPECT_EQ(nameFilterFor("YammleTolvex (*.yt)|*.yt"), "YammleTolvex (*.yt)");
    TemporaryFolder folder;
    // The file has to exist beforehand, as only then could the dialog ask about overwriting.
    writeBytes(folder.path / "kept", "\x01\x02\x03");
    QtCommandDialogs dialogs(nullptr);
    // Registered before the dialog is opened, because the choosing call does not return until the
    // dialog is closed. An ASSERT in here leaves the lambda only, not the test.
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Please choose file to save");
        EXPECT_EQ(dialog->nameFilters(), QStringList{"YammleTolvex (*.yt)"});
        EXPECT_EQ(dialog->selectedNameFilter(), "YammleTolvex (*.yt)");
        EXPECT_EQ(dialog->directory().absolutePath().toStdString(), folder.path.string());
        // This is the object name Qt gives the name field of its own dialog; a native system
        // dialog would have no such child.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), "GloriousYammle.yt");
        name->setText("kept");
    });
    const std::string chosen = dialogs.chooseFileToSave(
        "Please choose file to save", (folder.path / "GloriousYammle.yt").string(),
        "YammleTolvex (*.yt)|*.yt");
    EXPECT_EQ(chosen, (folder.path / "kept").string());

    // Closing the dialog counts as cancelling and gives the empty string, the same answer the
    // scripted tests use for a cancelled dialog.
    whenModalOpens([](QWidget* modal) { modal->close(); });
    EXPECT_EQ(dialogs.chooseFileToOpen("Please choose file to open", folder.path.string() + "/",
                                       "YammleTolvex (*.yt)|*.yt"),
              "");
}

} // namespace

} // namespace yammle
