// A render, say or convert stopped by a signal or by the file-size limit: no temporary file is
// left, a sprite is never left without its manifest, and the user is told why and what was
// finished. The temporary files of a killed run are removed by the next run in their folder.
#include "CliRunner.h"
#include "file/TemporaryFileName.h"
#include "sequence/BabbleSeeds.h"
#include "support/ReferencePlanning.h"
#include "support/WaitFor.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <map>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace yammle {

namespace {

std::vector<std::string> hiddenNames(const TemporaryFolder& folder) {
    std::vector<std::string> hidden;
    for (const std::string& name : folder.fileNames()) {
        if (name[0] == '.') {
            hidden.push_back(name);
        }
    }
    return hidden;
}

// Starts yammle in folder and stops it with the signal once the fourth file named stem-… is
// begun, so that three are finished.
RunResult stopWhenUnderWay(const TemporaryFolder& folder, const std::vector<std::string>& arguments,
                           const std::string& stem, int signalNumber) {
    RunningProgram program(YAMMLE_BINARY, folder.path, arguments, {});
    const auto begun = [&] {
        const std::vector<std::string> hidden = hiddenNames(folder);
        return std::count_if(hidden.begin(), hidden.end(), [&](const std::string& name) {
            return name.starts_with("." + stem + "-");
        });
    };
    for (int wait = 0; wait < 3000 && begun() < 4; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(program.id(), signalNumber);
    return program.finish();
}

std::string stopLine(const char* signalName, size_t finished, int32_t total) {
    return std::string("yammle: stopped by ") + signalName + "; " + std::to_string(finished) +
           " of " + std::to_string(total) +
           " output files were finished, no temporary file is left\n";
}

// Each signal used to end the program with its temporary sound and timings files left behind.
// A batch keeps its finished files under temporary names until its end: a stop signal flushes
// them and puts them into place, whole, and counts them.
TEST(StopSignalTest, StopSignalsDuringABatchLeaveNoTemporaryFile) {
    const ReferenceRun reference = planBatchInProcess(1, GeneratorSettings{}, 20);
    struct Case {
        int signalNumber;
        const char* name;
    };
    for (const Case c :
         {Case{SIGINT, "SIGINT"}, Case{SIGTERM, "SIGTERM"}, Case{SIGHUP, "SIGHUP"}}) {
        SCOPED_TRACE(c.name);
        const TemporaryFolder folder;
        const RunResult run = stopWhenUnderWay(
            folder,
            {"render", "--seed", "1", "--count", "5000", "-o", "o.flac", "--timings", "t.json"},
            "o", c.signalNumber);
        EXPECT_EQ(run.exitCode, 128 + c.signalNumber);
        EXPECT_EQ(hiddenNames(folder), std::vector<std::string>{});
        const size_t finished = folder.fileNames().size();
        EXPECT_GE(finished, 3U);
        ASSERT_LE(finished, reference.totalSamples.size()) << "stopped too late to check";
        for (size_t k = 1; k <= finished; ++k) {
            SCOPED_TRACE(k);
            const std::string digits = std::to_string(k);
            const std::string name = "o-" + std::string(4 - digits.size(), '0') + digits + ".flac";
            EXPECT_EQ(readAudioFile(folder / name).samples.size(),
                      static_cast<size_t>(reference.totalSamples[k - 1]));
        }
        EXPECT_EQ(run.err, stopLine(c.name, finished, 5000));
    }
}

// say with a lines file is a batch too: its sound files and mouth cues are put into place,
// each the file that line gets alone, and counted among every file it would have written.
TEST(StopSignalTest, AStoppedSayBatchKeepsItsFinishedLines) {
    const TemporaryFolder folder;
    std::string lines;
    for (int i = 0; i < 2000; ++i) {
        lines += "Hello there, friend!\n";
    }
    writeBytes(folder / "lines.txt", lines);
    ASSERT_EQ(runYammle(folder.path, {"say", "Hello there, friend!", "-o", "alone.flac",
                                      "--mouth-cues", "alone.tsv"})
                  .exitCode,
              0);
    const RunResult run = stopWhenUnderWay(folder,
                                           {"say", "--lines", "lines.txt", "-o", "s.flac",
                                            "--mouth-cues", "c.tsv", "--timings", "t.json"},
                                           "s", SIGINT);
    EXPECT_EQ(run.exitCode, 128 + SIGINT);
    EXPECT_EQ(hiddenNames(folder), std::vector<std::string>{});
    size_t finished = 0;
    for (const std::string& name : folder.fileNames()) {
        if (name.starts_with("s-") || name.starts_with("c-")) {
            SCOPED_TRACE(name);
            ++finished;
            EXPECT_EQ(readBytes(folder / name),
                      readBytes(folder / (name[0] == 's' ? "alone.flac" : "alone.tsv")));
        }
    }
    EXPECT_GE(finished, 6U); // three lines, each with its mouth cues
    EXPECT_EQ(run.err, stopLine("SIGINT", finished, 2 * 2000 + 1));
}

// The timings go to a reader that stops after one byte: the program ends as silently as a
// closed pipe ends it by default, with the finished files of the batch in place, whole.
TEST(StopSignalTest, AClosedPipeKeepsTheFinishedFilesOfABatch) {
    const TemporaryFolder folder;
    const RunResult run =
        runProgram("/bin/sh", folder.path,
                   {"-c", std::string("{ '") + YAMMLE_BINARY +
                              "' render --seed 1 --duration 200 --count 50 -o d.yt --timings -; "
                              "echo $? > status; } | head -c 1 > /dev/null"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string status = readBytes(folder / "status");
    EXPECT_TRUE(status == "141\n" || status == "0\n") << status;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(hiddenNames(folder), std::vector<std::string>{});
    GeneratorSettings settings;
    settings.durationMs = 200;
    const std::vector<std::string> names = folder.fileNames();
    ASSERT_GE(names.size(), 2U); // the status and at least the first file
    for (size_t k = 1; k < names.size(); ++k) {
        SCOPED_TRACE(k);
        const std::string digits = std::to_string(k);
        ASSERT_EQ(names[k - 1], "d-" + std::string(2 - digits.size(), '0') + digits + ".yt");
        EXPECT_EQ(readSequenceValues(folder / names[k - 1]),
                  planInProcess(babbleSeed(1, static_cast<int32_t>(k)), settings, 1)
                      .state.sequenceBuffer);
    }
}

// Under a file-size limit the program used to be killed by SIGXFSZ without a word, leaving its
// temporary file; now the write fails with the system's reason and the earlier file stays.
TEST(StopSignalTest, FileSizeLimitGivesFileTooLarge) {
    RunEnvironment smallFiles;
    smallFiles.fileSizeLimitBytes = 4096;
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"render", "--seed", "1", "-o", "keep.flac"},
          std::vector<std::string>{"render", "--seed", "1", "-o", "keep.ogg"},
          std::vector<std::string>{"render", "--seed", "1", "-o", "keep.yt"},
          std::vector<std::string>{"convert", "big.yt", "keep.wav"}}) {
        const std::string& output = arguments[arguments[0] == "render" ? 4 : 2];
        SCOPED_TRACE(output);
        const TemporaryFolder folder;
        writeSequenceValues(folder / "big.yt", std::vector<double>(4000, 0.25));
        writeBytes(folder / output, "the earlier take");
        const RunResult run = runYammle(folder.path, arguments, smallFiles);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "yammle: cannot write " + output + ": File too large\n");
        EXPECT_EQ(readBytes(folder / output), "the earlier take");
        EXPECT_EQ(hiddenNames(folder), std::vector<std::string>{});
    }
}

// What each output holds: its bytes, or nothing when it does not exist.
using Contents = std::map<std::string, std::optional<std::string>>;

Contents contentsOf(const TemporaryFolder& folder, const std::vector<std::string>& outputs) {
    Contents contents;
    for (const std::string& name : outputs) {
        contents[name] = std::filesystem::exists(folder / name)
                             ? std::optional<std::string>(readBytes(folder / name))
                             : std::nullopt;
    }
    return contents;
}

struct StopCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> outputs; // the files the run writes, all of them
    // Outputs that are one: all of them are there or none (a sprite and its manifest).
    bool oneUnit = false;
    int32_t total = 1; // the outputs the stop line counts
};

// Runs that write one file, a batch or a sprite. Each output name holds an earlier take first,
// which a stop must leave as it was unless the new file is there whole.
std::vector<StopCase> stopCases() {
    const std::string longLine = [] {
        std::string line;
        while (line.size() < 1900) {
            line += "Wander onward, brave little traveller. ";
        }
        return line;
    }();
    return {
        {"render",
         {"render", "--seed", "3", "--duration", "8000", "--loudness", "-20", "-o", "one.flac"},
         {"one.flac"}},
        {"say",
         {"say", longLine, "-o", "line.flac", "--mouth-cues", "line.tsv"},
         {"line.flac", "line.tsv"},
         false,
         2},
        {"convert", {"convert", "long.yt", "long.flac"}, {"long.flac"}},
        {"batch",
         {"render", "--seed", "4", "--duration", "3000", "--count", "6", "-o", "b.flac"},
         {"b-1.flac", "b-2.flac", "b-3.flac", "b-4.flac", "b-5.flac", "b-6.flac"},
         false,
         6},
        {"sprite",
         {"render", "--seed", "5", "--duration", "4000", "--count", "8", "--sprite", "-o",
          "s.flac"},
         {"s.flac", "s.json"},
         true},
    };
}

void prepareFolder(const TemporaryFolder& folder, const StopCase& c) {
    if (c.arguments[0] == "convert") {
        writeSequenceValues(folder / "long.yt", std::vector<double>(44100 * 60, 0.25));
    }
    for (const std::string& name : c.outputs) {
        // An earlier take of a sprite left its manifest, which a new take may replace.
        writeBytes(folder / name, name.ends_with(".json")
                                      ? R"({"file": "s.flac", "sprite": {"s-1": [0.0, 1.0]}})"
                                      : "the earlier take");
    }
}

// Waits until a temporary file whose name starts with prefix appears in folder, or the process
// ends, whichever comes first.
void waitForTemporaryFile(const TemporaryFolder& folder, const std::string& prefix, pid_t process) {
    const auto begun = [&] {
        const std::vector<std::string> hidden = hiddenNames(folder);
        return std::any_of(hidden.begin(), hidden.end(),
                           [&](const std::string& name) { return name.starts_with(prefix); });
    };
    const auto ended = [process] {
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(process), &info, WEXITED | WNOHANG | WNOWAIT) ==
                   0 &&
               info.si_pid == process;
    };
    while (!begun() && !ended()) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// A stop at any moment leaves every output either as it was or whole, the outputs of one unit
// all new or all old, no temporary file, and a stop line that counts the outputs finished.
// The moments are timed from the start (mostly hitting the computing), from the first
// temporary file (the writing) and from the last output's temporary file (where a sprite's
// sound used to be in place without its manifest).
TEST(StopSignalTest, AStopAtAnyMomentLeavesEachOutputWholeOrAsItWas) {
    std::random_device device;
    const unsigned seed = device();
    SCOPED_TRACE("moments drawn with seed " + std::to_string(seed));
    std::mt19937 moments(seed);
    const std::vector<std::pair<int, const char*>> signals = {
        {SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};
    enum From { Start, FirstFile, LastOutput, KINDS };
    const std::array<const char*, KINDS> fromNames = {"the start", "the first file",
                                                      "the last output"};
    for (const StopCase& c : stopCases()) {
        SCOPED_TRACE(c.name);
        const TemporaryFolder referenceFolder;
        prepareFolder(referenceFolder, c);
        const Contents earlier = contentsOf(referenceFolder, c.outputs);
        const auto started = std::chrono::steady_clock::now();
        const RunResult reference = runYammle(referenceFolder.path, c.arguments);
        const auto fullRun = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - started);
        ASSERT_EQ(reference.exitCode, 0) << reference.err;
        const Contents finished = contentsOf(referenceFolder, c.outputs);

        for (int moment = 0; moment < 2 * KINDS; ++moment) {
            const auto from = static_cast<From>(moment % KINDS);
            const auto& [signalNumber, signalName] = signals[(moment / KINDS + moment) % KINDS];
            const int64_t longest = from == Start ? fullRun.count() : from == FirstFile ? 20000 : 0;
            const std::chrono::microseconds delay(std::uniform_int_distribution<int64_t>(
                from == Start ? longest / 10 : 0, longest)(moments));
            SCOPED_TRACE(std::string(signalName) + " " + std::to_string(delay.count()) +
                         " µs after " + fromNames[from]);
            const TemporaryFolder folder;
            prepareFolder(folder, c);
            RunningProgram program(YAMMLE_BINARY, folder.path, c.arguments, {});
            if (from != Start) {
                waitForTemporaryFile(folder, from == FirstFile ? "." : "." + c.outputs.back(),
                                     program.id());
            }
            std::this_thread::sleep_for(delay);
            ::kill(program.id(), signalNumber);
            const RunResult run = program.finish();

            EXPECT_EQ(hiddenNames(folder), std::vector<std::string>{});
            const Contents left = contentsOf(folder, c.outputs);
            int32_t finishedCount = 0;
            int32_t unchangedCount = 0;
            for (const std::string& name : c.outputs) {
                SCOPED_TRACE(name);
                const bool whole = left.at(name) == finished.at(name);
                EXPECT_TRUE(whole || left.at(name) == earlier.at(name));
                finishedCount += whole ? 1 : 0;
                unchangedCount += whole ? 0 : 1;
            }
            if (c.oneUnit) {
                EXPECT_TRUE(finishedCount == 0 || unchangedCount == 0) << "half a sprite";
                finishedCount = std::min(finishedCount, 1);
            }
            if (run.exitCode == -signalNumber && from == Start) {
                EXPECT_EQ(left, earlier) << "stopped before the handlers were installed";
                continue;
            }
            if (run.exitCode == 0) {
                EXPECT_EQ(run.err, reference.err);
                EXPECT_EQ(left, finished);
                continue;
            }
            ASSERT_EQ(run.exitCode, 128 + signalNumber) << run.err;
            EXPECT_EQ(run.err, stopLine(signalName, static_cast<size_t>(finishedCount), c.total));
        }
    }
}

// The id of a process that has ended.
pid_t endedProcess() {
    RunningProgram ended("/bin/true", std::filesystem::temp_directory_path(), {}, {});
    const pid_t id = ended.id();
    EXPECT_EQ(ended.finish().exitCode, 0);
    return id;
}

// A killed batch leaves its files under temporary names that tell its process. The next run
// that writes into that folder removes them, and nothing else: not the temporary file of a
// process that still runs, nor names that only look alike, a folder, a link or another user's
// file. A run that writes elsewhere leaves them.
TEST(StopSignalTest, TheNextRunInTheFolderRemovesWhatAKilledRunLeft) {
    const TemporaryFolder folder;
    const std::filesystem::path out = folder / "out";
    std::filesystem::create_directory(out);
    const auto leftIn = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(out)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(".k-")) {
                names.push_back(name);
            }
        }
        return names;
    };
    RunningProgram killed(
        YAMMLE_BINARY, folder.path,
        {"render", "--seed", "1", "--duration", "200", "--count", "5000", "-o", "out/k.yt"}, {});
    ASSERT_TRUE(waitFor([&] { return leftIn().size() >= 5; }, std::chrono::seconds(30)));
    ::kill(killed.id(), SIGKILL);
    ASSERT_EQ(killed.finish().exitCode, -SIGKILL);
    const std::vector<std::string> leftovers = leftIn();
    const std::string dead = std::to_string(killed.id());
    for (const std::string& name : leftovers) {
        EXPECT_TRUE(name.starts_with(".k-") && name.find(".yt.yammle-") == 7) << name;
        EXPECT_EQ(temporaryFileWriter(name), killed.id()) << name;
    }

    const std::string live = std::to_string(::getpid());
    std::vector<std::string> kept = {
        ".x.wav.yammle-" + live + "-abcdef",     // its process still runs
        ".x.wav.yammle-" + dead + "-abcde",      // one character short
        ".x.wav.yammle-" + dead + "-abcdefg",    // one too many
        ".x.wav.yammle-" + dead + "-abc.ef",     // not a letter or digit
        ".x.wav.yammle-" + dead + "-abcdef.bak", // more after it
        "x.wav.yammle-" + dead + "-abcdef",      // not hidden
        "..yammle-" + dead + "-abcdef",          // no name before it
        ".x.wav.yammle-0" + dead + "-abcdef",    // not the number as a process writes it
        ".x.wav.yammle-" + dead + "x-abcdef",    // not a number
        ".x.wav.Yammle-" + dead + "-abcdef",     // another mark
        ".x.wav.yammle" + dead + "-abcdef",      // the mark cut short
    };
    for (const std::string& name : kept) {
        writeBytes(out / name, "the user's");
    }
    // The pattern itself, but a folder, a link to the user's file, another user's file.
    const std::string lookAlike = ".yammle-" + dead + "-abcdef";
    std::filesystem::create_directory(out / (".folder" + lookAlike));
    writeBytes(folder / "precious.txt", "the user's");
    std::filesystem::create_symlink("../precious.txt", out / (".link" + lookAlike));
    kept.push_back(".folder" + lookAlike);
    kept.push_back(".link" + lookAlike);
    if (::geteuid() == 0) {
        writeBytes(out / (".other" + lookAlike), "another user's");
        ASSERT_EQ(::chown((out / (".other" + lookAlike)).c_str(), 65534, 65534), 0);
        kept.push_back(".other" + lookAlike);
    }

    const RunResult elsewhere =
        runYammle(folder.path, {"render", "--seed", "1", "--duration", "200", "-o", "here.yt"});
    EXPECT_EQ(elsewhere.exitCode, 0) << elsewhere.err;
    EXPECT_EQ(elsewhere.err, "");
    EXPECT_EQ(leftIn(), leftovers);

    const RunResult next = runYammle(
        folder.path, {"render", "--seed", "1", "--duration", "200", "-o", "out/after.yt"});
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(next.err, "yammle: note: removed " + std::to_string(leftovers.size()) +
                            " temporary files that killed runs left in out\n");
    kept.push_back("after.yt");
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(out)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, kept);
    EXPECT_EQ(readBytes(folder / "precious.txt"), "the user's");
}

// Leftovers in a folder this user may no longer change are listed with the command that
// removes them.
TEST(StopSignalTest, LeftoversThatCannotBeRemovedAreListedWithTheCommand) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser may remove files from any folder";
    }
    const TemporaryFolder folder;
    const std::filesystem::path locked = folder / "locked";
    std::filesystem::create_directory(locked);
    const std::string suffix = ".yammle-" + std::to_string(endedProcess()) + "-abcdef";
    writeBytes(locked / (".a.wav" + suffix), "left");
    writeBytes(locked / (".it's.wav" + suffix), "left");
    ::chmod(locked.c_str(), 0555);
    const RunResult run = runYammle(folder.path, {"render", "--seed", "1", "-o", "locked/x.yt"});
    ::chmod(locked.c_str(), 0755);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "yammle: warning: cannot remove 2 temporary files that killed runs left "
                       "(Permission denied); remove them with: rm -f -- 'locked/.a.wav" +
                           suffix + "' 'locked/.it'\\''s.wav" + suffix +
                           "'\nyammle: cannot write locked/x.yt: Permission denied\n");
}

} // namespace

} // namespace yammle
