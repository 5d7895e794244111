// The Export Audio command with scripted dialogs and real files, read back with libsndfile and
// set against what the yammle program writes; the menu item; the format dialog as Qt shows it.
#include "app/ExportCommand.h"

#include "WindowTestSupport.h"
#include "app/ExportFormatDialog.h"
#include "app/QtCommandDialogs.h"
#include "file/SequenceFile.h"
#include "support/ByteFiles.h"
#include "support/ChildProcess.h"
#include "support/ReferencePlanning.h"

#include <cmath>
#include <sndfile.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace yammle {

namespace {

// One audio file as libsndfile reads it. The defaults stand for a file that could not be opened:
// rate 0, no channels, no samples.
struct Sound {
    int32_t sampleRateHz = 0;
    int32_t channels = 0;
    // Container and sample format in one number; SF_FORMAT_SUBMASK picks out the sample format.
    int32_t format = 0;
    // Frames times channels values, with the channels interleaved.
    std::vector<double> samples;
};

// Reads a whole file as doubles. libsndfile scales integer samples to the range from -1 to 1, so a
// 16-bit 16384 reads back as 0.5 and compares directly with the sequence's samples.
Sound readSound(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        // ASSERT macros return without a value, so a function with a result records the failure
        // itself and hands back an empty Sound.
        ADD_FAILURE() << path << ": " << sf_strerror(nullptr);
        return {};
    }
    Sound sound{info.samplerate, info.channels, info.format, {}};
    sound.samples.resize(static_cast<size_t>(info.frames * info.channels));
    // sf_readf_double counts frames, not single samples; a short read is recorded as a failure,
    // and the file is still closed below.
    EXPECT_EQ(sf_readf_double(file, sound.samples.data(), info.frames), info.frames);
    sf_close(file);
    return sound;
}

// Leaving out loudnessLufs gives a format without a loudness target.
AudioFormat formatOf(SampleFormat sampleFormat, int32_t sampleRateHz,
                     std::optional<double> loudnessLufs = std::nullopt) {
    AudioFormat format;
    format.sampleFormat = sampleFormat;
    format.sampleRateHz = sampleRateHz;
    format.loudnessLufs = loudnessLufs;
    return format;
}

class ExportTest : public testing::Test {
  protected:
    // A planned sequence of 1.2 s, with every effect on, as after a press of Play.
    void SetUp() override {
        GeneratorSettings settings;
        settings.durationMs = 1200;
        settings.distortOn = settings.filterOn = settings.chorusOn = settings.wobbleOn = 1;
        state = planInProcess(5, settings, 1).state;
    }

    // The sequence buffer without its last element, which an export does not contain. The buffer
    // must not be empty, since size() - 1 would wrap around; SetUp fills it before each test. The
    // result is a view, so it holds only while the buffer is left alone.
    [[nodiscard]] std::span<const double> played() const {
        return {state.sequenceBuffer.data(), state.sequenceBuffer.size() - 1};
    }

    ProgramState state;
    // The scripted answers to both dialogs, and a record of each request and message. The record
    // grows over a whole test unless the test clears it.
    ScriptedDialogs dialogs;
    TemporaryFolder folder;
};

// One export: the file name decides the kind, the format is the scripted answer of the format
// dialog.
struct ExportCase {
    const char* name;
    AudioFormat format;
    int subtype;     // libsndfile's sample format of the file
    // 0.0 leaves out the comparison by sample, for files that are resampled or lossy.
    double stepSize; // the largest difference a sample may read back with at 44100 Hz
};

// Each kind and sample format reads back as the sequence's played samples, within a step of
// the format; a rate other than 44100 Hz gives the resampled length.
TEST_F(ExportTest, WritesEachKindAsTheSequenceReadsBack) {
    // The steps are 1/2^15 for 16 bits and 1/2^23 for 24 bits. A float rounds a value below 1 by
    // at most about 3e-8, which 1e-7 covers. take.WAV shows that the ending may be in capitals.
    const ExportCase cases[] = {
        {"take.wav", formatOf(SampleFormat::Pcm16, 44100), SF_FORMAT_PCM_16, 1.0 / 32768},
        {"take.WAV", formatOf(SampleFormat::Pcm24, 44100), SF_FORMAT_PCM_24, 1.0 / 8388608},
        {"take-float.wav", formatOf(SampleFormat::Float, 44100), SF_FORMAT_FLOAT, 1e-7},
        {"take.flac", formatOf(SampleFormat::Pcm16, 44100), SF_FORMAT_PCM_16, 1.0 / 32768},
        {"take24.flac", formatOf(SampleFormat::Pcm24, 44100), SF_FORMAT_PCM_24, 1.0 / 8388608},
        {"take.ogg", formatOf(SampleFormat::Pcm16, 44100), SF_FORMAT_VORBIS, 0.0},
        {"take48.wav", formatOf(SampleFormat::Pcm16, 48000), SF_FORMAT_PCM_16, 0.0},
        {"take22.flac", formatOf(SampleFormat::Pcm24, 22050), SF_FORMAT_PCM_24, 0.0},
    };
    for (const ExportCase& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.answer = (folder / c.name).string();
        dialogs.formatAnswer = c.format;
        exportAudioCommand(state, dialogs);
        EXPECT_TRUE(dialogs.messages.empty());
        const Sound sound = readSound(folder / c.name);
        EXPECT_EQ(sound.channels, 1);
        EXPECT_EQ(sound.sampleRateHz, c.format.sampleRateHz);
        EXPECT_EQ(sound.format & SF_FORMAT_SUBMASK, c.subtype);
        // A sequence of 52920 samples would give 52920 * 48000 / 44100 = 57600 at 48000 Hz and
        // 26460 at 22050 Hz. The tolerance of one sample allows for a length that does not come
        // out whole.
        const double expectedLength =
            static_cast<double>(played().size()) * c.format.sampleRateHz / 44100.0;
        EXPECT_NEAR(static_cast<double>(sound.samples.size()), expectedLength, 1.0);
        if (c.stepSize == 0.0) {
            continue; // resampled or lossy: compared with the program's own output below
        }
        // The loop below indexes both by the same k, so unequal lengths must end the test here.
        ASSERT_EQ(sound.samples.size(), played().size());
        double largest = 0.0;
        for (size_t k = 0; k < played().size(); ++k) {
            // Only the largest difference is kept, so a bad export gives one failure and not one
            // for each sample.
            largest = std::max(largest, std::abs(sound.samples[k] - played()[k]));
        }
        EXPECT_LE(largest, c.stepSize);
    }
    // Each case asked for a file exactly once. The indexing below relies on this count.
    ASSERT_EQ(dialogs.requests.size(), std::size(cases));
    EXPECT_EQ(dialogs.requests[0].title, "Please choose file to export");
    // The name is appended directly, so the separator has to come from defaultDirectory().
    EXPECT_EQ(dialogs.requests[0].startPath, defaultDirectory() + "GloriousYammle.wav");
    EXPECT_EQ(dialogs.requests[0].filter,
              "WAV (*.wav)|*.wav;;FLAC (*.flac)|*.flac;;Ogg Vorbis (*.ogg)|*.ogg");
    // The format dialog is told the kind that the chosen name ends in: the last case is
    // take22.flac, and index 5 is take.ogg.
    EXPECT_EQ(dialogs.formatRequests.back(), OutputKind::Flac);
    EXPECT_EQ(dialogs.formatRequests[5], OutputKind::Ogg);
}

#ifdef YAMMLE_BINARY
// The same sequence saved and converted by the yammle program, with the same format, rate and
// loudness target, reads back sample for sample as the export does.
TEST_F(ExportTest, GivesTheSamplesTheYammleProgramWrites) {
    // The program reads its input from a file, so the buffer that the export command uses in
    // memory is saved first.
    const std::filesystem::path saved = folder / "take.yt";
    ASSERT_TRUE(saveSequenceFile(saved.string(), state.sequenceBuffer));
    // The format goes to the export dialog and the options to the program; both must describe the
    // same output. The options name only what departs from the program's defaults, so b.flac gives
    // no --format for its 16 bits.
    const struct {
        const char* name;
        AudioFormat format;
        std::vector<std::string> options;
    } cases[] = {
        {"a.wav",
         formatOf(SampleFormat::Pcm24, 48000, -20.0),
         {"--format", "pcm24", "--rate", "48000", "--loudness", "-20"}},
        {"b.flac", formatOf(SampleFormat::Pcm16, 22050), {"--rate", "22050"}},
        {"c.ogg", formatOf(SampleFormat::Pcm16, 44100, -30.5), {"--loudness", "-30.5"}},
        {"d.wav",
         formatOf(SampleFormat::Float, 44100, -60.0),
         {"--format", "float", "--loudness", "-60"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The prefix keeps the two results apart in the one folder.
        dialogs.answer = (folder / (std::string("exported-") + c.name)).string();
        dialogs.formatAnswer = c.format;
        exportAudioCommand(state, dialogs);
        EXPECT_TRUE(dialogs.messages.empty());
        // The first argument is the program itself, then the command, the input and the output.
        std::vector<std::string> arguments{YAMMLE_BINARY, "convert", saved.string(),
                                           (folder / c.name).string()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        ChildProcess convert;
        ASSERT_TRUE(convert.start(arguments, folder / "out.txt", folder / "err.txt"));
        rusage usage{};
        // The converted file is read only after the program has finished with success.
        ASSERT_TRUE(convert.finish(usage));
        const Sound exported = readSound(dialogs.answer);
        const Sound converted = readSound(folder / c.name);
        EXPECT_EQ(exported.sampleRateHz, converted.sampleRateHz);
        // The whole format number is compared, container included, not just the sample format.
        EXPECT_EQ(exported.format, converted.format);
        // Two empty sample lists would be equal and prove nothing.
        ASSERT_FALSE(exported.samples.empty());
        // Exact equality, even for Ogg Vorbis: the same samples through the same encoding must
        // decode to the same values, so no tolerance is needed.
        EXPECT_EQ(exported.samples, converted.samples);
    }
}
#endif

// Before any sequence was played there is nothing to export: a message says so and no dialog
// opens.
TEST_F(ExportTest, BeforeAnyPlayingSaysThereIsNothingToExport) {
    const ProgramState fresh;
    // A usable answer is scripted on purpose: if a dialog did open, the export could go on and the
    // checks below would notice.
    dialogs.answer = (folder / "take.wav").string();
    exportAudioCommand(fresh, dialogs);
    EXPECT_TRUE(dialogs.requests.empty());
    using Message = std::pair<std::string, std::string>;
    EXPECT_EQ(dialogs.messages,
              (std::vector<Message>{{"Informer", "There is nothing to export "
                                                 "yet: play a sequence first."}}));
    EXPECT_TRUE(folder.fileNames().empty());
}

// A cancel in either dialog writes nothing and says nothing; a name of another kind is refused
// with its reason before the format is asked for.
TEST_F(ExportTest, CancelWritesNothingAndOtherNamesAreRefused) {
    // An empty path is how the file dialog reports a cancel; the command must stop before it asks
    // for a format.
    dialogs.answer = "";
    exportAudioCommand(state, dialogs);
    EXPECT_TRUE(dialogs.formatRequests.empty());
    dialogs.answer = (folder / "take.wav").string();
    // An empty optional is a cancel in the format dialog, which by now has been asked once, for
    // WAV.
    dialogs.formatAnswer = std::nullopt;
    exportAudioCommand(state, dialogs);
    EXPECT_EQ(dialogs.formatRequests, std::vector<OutputKind>{OutputKind::Wav});
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(folder.fileNames().empty());

    // With a format ready, a refusal below can come only from the name and not from a cancelled
    // dialog.
    dialogs.formatAnswer = AudioFormat{};
    // The program's own sequence ending, an audio ending that is not offered, and no ending at
    // all.
    for (const char* name : {"take.yt", "take.mp3", "take"}) {
        dialogs.answer = (folder / name).string();
        exportAudioCommand(state, dialogs);
        ASSERT_FALSE(dialogs.messages.empty());
        EXPECT_EQ(dialogs.messages.back().second,
                  dialogs.answer + " is not exported: the name must end in .wav, .flac or .ogg");
    }
    // Still the one request from the cancelled WAV export, so none of the three names reached the
    // format dialog.
    EXPECT_EQ(dialogs.formatRequests.size(), 1U);
    EXPECT_TRUE(folder.fileNames().empty());
}

// A write that fails shows the reason and leaves nothing behind: no file where the folder is
// missing, and where the name is taken by a folder, that folder alone, no temporary file.
TEST_F(ExportTest, AFailedWriteShowsWhyAndLeavesNothing) {
    // A folder that holds the export's name, so that no file can take its place.
    std::filesystem::create_directory(folder / "taken.flac");
    const std::string missing = (folder / "no-such-folder" / "take.wav").string();
    const std::string taken = (folder / "taken.flac").string();
    for (const std::string& path : {missing, taken}) {
        SCOPED_TRACE(path);
        // Cleared for each path, so that exactly one message belongs to each failed write.
        dialogs.messages.clear();
        dialogs.answer = path;
        exportAudioCommand(state, dialogs);
        ASSERT_EQ(dialogs.messages.size(), 1U);
        EXPECT_EQ(dialogs.messages[0].first, "Informer");
        const std::string& text = dialogs.messages[0].second;
        // rfind with start position 0 can match only at the front, which makes this a test of how
        // the text begins.
        EXPECT_EQ(text.rfind(path + " is not exported! ", 0), 0U) << text;
        // " is not exported! " has 18 characters, so a longer text must carry a reason after it.
        EXPECT_GT(text.size(), path.size() + 18) << "no reason given";
        // The listing also shows that the missing folder was not created on the way.
        EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"taken.flac"});
        EXPECT_TRUE(std::filesystem::is_empty(folder / "taken.flac"));
    }
}

// An existing file is replaced whole by a new export.
TEST_F(ExportTest, ReplacesAnExistingFileWhole) {
    // 1048576 bytes that are no sound file: readSound can open the result only if the export has
    // taken their place.
    writeBytes(folder / "take.wav", std::string(1 << 20, 'x'));
    dialogs.answer = (folder / "take.wav").string();
    exportAudioCommand(state, dialogs);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(readSound(folder / "take.wav").samples.size(), played().size());
    // A temporary file left beside the export would show up here.
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"take.wav"});
}

// File > Export Audio... runs the export command.
TEST(ExportMenu, RunsTheExportCommand) {
    // Braces, because MainWindow window(QPixmap()) would declare a function.
    MainWindow window{QPixmap()};
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ProgramState state;
    // Records the names of the commands and runs none of them, so no dialog opens and no file is
    // written.
    RecordingCommands commands;
    connectDispatch(window, state, commands);
    chooseMenuItem(window, MenuId::MenuExportAudio);
    EXPECT_EQ(commands.calls, std::vector<std::string>{"exportAudio"});
}

// The three kinds as one filter list of Qt's file dialog.
TEST(QtExportDialogs, OffersTheThreeKindsInTheFileDialog) {
    // Each entry of the filter constant has a label and a pattern with a bar between them; Qt
    // wants the label alone, as it reads the pattern from the brackets.
    EXPECT_EQ(nameFilterFor(EXPORT_FILE_FILTER), "WAV (*.wav);;FLAC (*.flac);;Ogg Vorbis (*.ogg)");
    TemporaryFolder folder;
    QtCommandDialogs dialogs(nullptr);
    // Set up before the call, because chooseFileToExport does not return while its dialog is open.
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->nameFilters(),
                  (QStringList{"WAV (*.wav)", "FLAC (*.flac)", "Ogg Vorbis (*.ogg)"}));
        // Qt asks before replacing a file unless this option is set.
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    });
    // The handler edits nothing, so the answer is the proposed path.
    EXPECT_EQ(dialogs.chooseFileToExport("Please choose file to export",
                                         (folder.path / "GloriousYammle.wav").string(),
                                         EXPORT_FILE_FILTER),
              (folder.path / "GloriousYammle.wav").string());
}

// An existing file is chosen only once the user agrees, in the file dialog, to replace it.
TEST(QtExportDialogs, AsksBeforeAnExistingFileIsChosen) {
    TemporaryFolder folder;
    writeBytes(folder.path / "kept.wav", "old");
    QtCommandDialogs dialogs(nullptr);
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        whenModalOpens([replace](QWidget* modal) {
            // fileNameEdit is the object name inside Qt's own file dialog, so this needs that
            // dialog and not the platform's. The bare name is resolved against the folder the
            // dialog shows.
            modal->findChild<QLineEdit*>("fileNameEdit")->setText("kept.wav");
            // The question opens while the file dialog is still waiting, so its handler has to be
            // set up from inside the first one.
            whenModalOpens([replace](QWidget* question) {
                auto* box = qobject_cast<QMessageBox*>(question);
                ASSERT_NE(box, nullptr);
                EXPECT_TRUE(box->text().contains("already exists")) << box->text().toStdString();
                if (replace) {
                    // The default button is the one that Enter presses, so the question is now
                    // answered with Yes.
                    box->setDefaultButton(QMessageBox::Yes);
                } else {
                    // After a No the file dialog stays open. It must be closed from here, or the
                    // call would not return; the result is then an empty path.
                    whenModalOpens([](QWidget* fileDialog) { fileDialog->close(); });
                }
            });
        });
        const std::string chosen = dialogs.chooseFileToExport(
            "Please choose file to export", (folder.path / "GloriousYammle.wav").string(),
            EXPORT_FILE_FILTER);
        EXPECT_EQ(chosen, replace ? (folder.path / "kept.wav").string() : "");
    }
    // Choosing a name writes nothing, even when the user agreed to replace the file.
    EXPECT_EQ(readBytes(folder.path / "kept.wav"), "old");
}

// The format dialog offers what each kind can hold and answers with what the user chose.
TEST(QtExportDialogs, FormatDialogAnswersWithTheChoices) {
    // FLAC has no float entry. For Ogg Vorbis the box is disabled, since the encoding has no
    // sample size to choose.
    const struct {
        OutputKind kind;
        QStringList sampleFormats;
        bool sampleFormatEnabled;
    } kinds[] = {
        {OutputKind::Wav, {"16-bit", "24-bit", "32-bit float"}, true},
        {OutputKind::Flac, {"16-bit", "24-bit"}, true},
        {OutputKind::Ogg, {"16-bit", "24-bit"}, false},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(static_cast<int>(k.kind));
        whenModalOpens([&](QWidget* modal) {
            EXPECT_EQ(modal->windowTitle(), "Export Audio");
            auto* sampleFormat = modal->findChild<QComboBox*>("sampleFormat");
            auto* sampleRate = modal->findChild<QComboBox*>("sampleRate");
            ASSERT_NE(sampleFormat, nullptr);
            ASSERT_NE(sampleRate, nullptr);
            QStringList formats;
            for (int i = 0; i < sampleFormat->count(); ++i) {
                formats << sampleFormat->itemText(i);
            }
            EXPECT_EQ(formats, k.sampleFormats);
            EXPECT_EQ(sampleFormat->isEnabled(), k.sampleFormatEnabled);
            EXPECT_EQ(sampleRate->count(), 3);
            EXPECT_EQ(sampleRate->currentText(), "44100 Hz");
            // Without a tick in loudnessOn the value cannot be edited, and the answer below
            // carries no loudness.
            EXPECT_FALSE(modal->findChild<QDoubleSpinBox*>("loudnessLufs")->isEnabled());
        });
        const std::optional<AudioFormat> chosen = askExportFormat(nullptr, k.kind);
        ASSERT_TRUE(chosen);
        // The dialog is accepted unchanged here, so these are its start values, the same for each
        // kind.
        EXPECT_EQ(chosen->sampleFormat, SampleFormat::Pcm16);
        EXPECT_EQ(chosen->sampleRateHz, 44100);
        EXPECT_FALSE(chosen->loudnessLufs);
    }

    whenModalOpens([](QWidget* modal) {
        // Index 1 of the WAV list is "24-bit", which the answer below gives as Pcm24.
        modal->findChild<QComboBox*>("sampleFormat")->setCurrentIndex(1);
        auto* sampleRate = modal->findChild<QComboBox*>("sampleRate");
        // findText gives -1 for a missing entry, which would clear the choice and fail the check
        // of the rate.
        sampleRate->setCurrentIndex(sampleRate->findText("48000 Hz"));
        // The tick comes first, because it is what enables the loudness box.
        userClick(modal->findChild<QCheckBox*>("loudnessOn"));
        auto* loudness = modal->findChild<QDoubleSpinBox*>("loudnessLufs");
        EXPECT_TRUE(loudness->isEnabled());
        EXPECT_EQ(loudness->minimum(), -60.0);
        EXPECT_EQ(loudness->maximum(), -5.0);
        // The box holds values to its range, so -99 becomes -60. The -23.5 set afterwards is the
        // value that the answer must carry.
        loudness->setValue(-99.0);
        EXPECT_EQ(loudness->value(), -60.0);
        loudness->setValue(-23.5);
    });
    const std::optional<AudioFormat> chosen = askExportFormat(nullptr, OutputKind::Wav);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->sampleFormat, SampleFormat::Pcm24);
    EXPECT_EQ(chosen->sampleRateHz, 48000);
    EXPECT_EQ(chosen->loudnessLufs, -23.5);

    // Closing the dialog counts as a cancel and gives an empty optional.
    whenModalOpens([](QWidget* modal) { modal->close(); });
    EXPECT_FALSE(askExportFormat(nullptr, OutputKind::Flac));
}

} // namespace

} // namespace yammle
