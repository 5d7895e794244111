// The timings document of render: valid JSON, segments that tile each sequence, no effect on
// the sound.
#include "CliRunner.h"
#include "sequence/BabbleSeeds.h"
#include "support/ReferencePlanning.h"

#include <sstream>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// Renders one batch twice, with and without a timings document, and requires equal sound bytes.
// The document is then read back into the structs here and held against a plan made in process
// from the same seed and settings. readTimings goes through a Python script, so that a strict
// reader judges the JSON and only plain lines are parsed in C++. A second render checks that an
// awkward file name survives the trip.
struct TimedSegment {
    int32_t firstSample = 0;
    int32_t playedLength = 0;
    double noteHz = 0.0;
    int32_t presetNumber = 0;
    // Names joined by commas without spaces, or "-" for none, so that the field reads as one word.
    std::string effects;
};

struct TimedSequence {
    int32_t index = 0;
    uint32_t seed = 0;
    int32_t durationMs = 0;
    // Counted at 44100 Hz even when the file has another rate, as the duration check below shows.
    int32_t totalSamples = 0;
    int32_t fileSampleRateHz = 0;
    // The duration asked for; durationMs is the one that came out, which can be shorter.
    int32_t settingsDurationMs = 0;
    std::string file;
    std::vector<TimedSegment> segments;
};

// Parses the document with Python's strict JSON reader, which prints it as plain lines.
std::vector<TimedSequence> readTimings(const TemporaryFolder& folder, const std::string& name) {
    const RunResult flattened =
        runProgram(PYTHON_EXECUTABLE, folder.path, {FLATTEN_TIMINGS_SCRIPT, name});
    // EXPECT, because gtest's ASSERT cannot be used in a function that returns a value. After a
    // failure the caller's check of the sequence count stops the test.
    EXPECT_EQ(flattened.exitCode, 0) << flattened.err;
    std::vector<TimedSequence> sequences;
    std::istringstream lines(flattened.out);
    std::string kind;
    // Each record opens with its kind. File and segment records go to the last sequence, so an S
    // record must precede them: back() on an empty vector is undefined.
    while (lines >> kind) {
        if (kind == "S") {
            TimedSequence& s = sequences.emplace_back();
            lines >> s.index >> s.seed >> s.durationMs >> s.totalSamples >> s.fileSampleRateHz >>
                s.settingsDurationMs;
        } else if (kind == "F") {
            // Drops the single separator after F. The rest of the line is the name, which may hold
            // spaces and tabs that >> would split at.
            lines.get();
            std::getline(lines, sequences.back().file);
        } else {
            TimedSegment& g = sequences.back().segments.emplace_back();
            std::string note;
            lines >> g.firstSample >> g.playedLength >> note >> g.presetNumber >> g.effects;
            g.noteHz = std::stod(note);
        }
    }
    return sequences;
}

std::string effectNames(const AppliedEffects& effects) {
    std::string names;
    // The order of this list is the order of the names: distort with chorus gives
    // "distort,chorus". It must match the document's order, since the strings are compared whole.
    for (const auto& [name, applied] : {std::pair{"distort", effects.distort},
                                        {"filter", effects.filter},
                                        {"metallic", effects.metallic},
                                        {"chorus", effects.chorus},
                                        {"wobble", effects.wobble}}) {
        if (applied) {
            if (!names.empty()) {
                names += ',';
            }
            names += name;
        }
    }
    return names.empty() ? "-" : names;
}

TEST(TimingsTest, ListsEverySegmentAsPlannedAndChangesNoSample) {
    const TemporaryFolder folder;
    const std::vector<std::string> render = {"render",   "--seed",     "11",       "--count",
                                             "3",        "--segments", "100",      "--min-segment",
                                             "50",       "--rate",     "48000",    "--distort",
                                             "--filter", "--metallic", "--chorus", "--wobble"};
    std::vector<std::string> timed = render;
    timed.insert(timed.end(), {"-o", "timed.wav", "--timings", "t.json"});
    std::vector<std::string> plain = render;
    plain.insert(plain.end(), {"-o", "plain.wav"});
    ASSERT_EQ(runYammle(folder.path, timed).exitCode, 0);
    ASSERT_EQ(runYammle(folder.path, plain).exitCode, 0);
    for (const std::string k : {"1", "2", "3"}) {
        EXPECT_EQ(readBytes(folder / ("timed-" + k + ".wav")),
                  readBytes(folder / ("plain-" + k + ".wav")));
    }

    // These must mirror the options above, or the plans differ. The duration is left at its
    // default in both.
    GeneratorSettings settings;
    settings.segmentCountSetting = 100;
    settings.minSegmentPercent = 50;
    settings.distortOn = settings.filterOn = settings.metallicOn = 1;
    settings.chorusOn = settings.wobbleOn = 1;
    const ReferenceRun reference = planBatchInProcess(11, settings, 3);
    const std::vector<TimedSequence> sequences = readTimings(folder, "t.json");
    ASSERT_EQ(sequences.size(), 3U);
    for (size_t k = 0; k < sequences.size(); ++k) {
        SCOPED_TRACE(k + 1);
        const TimedSequence& timedSequence = sequences[k];
        EXPECT_EQ(timedSequence.index, static_cast<int32_t>(k + 1));
        EXPECT_EQ(timedSequence.file, "timed-" + std::to_string(k + 1) + ".wav");
        EXPECT_EQ(timedSequence.seed, babbleSeed(11, static_cast<int32_t>(k + 1)));
        EXPECT_EQ(timedSequence.fileSampleRateHz, 48000);
        EXPECT_EQ(timedSequence.totalSamples, reference.totalSamples[k]);
        // The cast cuts the fraction off: 44099 samples are 999.98 ms and give 999.
        EXPECT_EQ(timedSequence.durationMs,
                  static_cast<int32_t>(timedSequence.totalSamples * 1000.0 / 44100.0));

        // The segments lie end to end from sample 0 to exactly the end of the sequence.
        int32_t next = 0;
        // For example, pieces of 500 and 300 samples start at 0 and 500 and leave next at 800,
        // which must be the total. A gap or an overlap fails at the segment after it.
        for (const TimedSegment& segment : timedSequence.segments) {
            EXPECT_EQ(segment.firstSample, next);
            EXPECT_GT(segment.playedLength, 0);
            next = segment.firstSample + segment.playedLength;
        }
        EXPECT_EQ(next, timedSequence.totalSamples);

        const std::vector<PlannedSegment>& planned = reference.plans[k];
        // Must stop the test on a mismatch, since the loop indexes both lists with i.
        ASSERT_EQ(timedSequence.segments.size(), planned.size());
        for (size_t i = 0; i < planned.size(); ++i) {
            EXPECT_EQ(timedSequence.segments[i].playedLength, planned[i].playedLength);
            EXPECT_EQ(timedSequence.segments[i].noteHz, planned[i].report.noteHz);
            EXPECT_EQ(timedSequence.segments[i].presetNumber, planned[i].report.presetNumber);
            EXPECT_EQ(timedSequence.segments[i].effects, effectNames(planned[i].report.effects));
        }
    }
    // The settings are those in force when each planning began: every sequence starts from the
    // requested duration, however short the one before came out (it used to carry over).
    ASSERT_LT(sequences[0].durationMs, 2000) << "the settings no longer force a shortening";
    EXPECT_EQ(sequences[0].settingsDurationMs, 2000);
    EXPECT_EQ(sequences[1].settingsDurationMs, 2000);
}

TEST(TimingsTest, FileNamesAreEscaped) {
    const TemporaryFolder folder;
    // Holds a space, quotes, a backslash and a tab, of which JSON must escape the last three.
    const std::string name = "say \"hi\\there\"\t.yt";
    ASSERT_EQ(runYammle(folder.path, {"render", "--seed", "1", "--duration", "200", "-o", name,
                                      "--timings", "t.json"})
                  .exitCode,
              0);
    const std::vector<TimedSequence> sequences = readTimings(folder, "t.json");
    ASSERT_EQ(sequences.size(), 1U);
    EXPECT_EQ(sequences[0].file, name);
    EXPECT_EQ(sequences[0].fileSampleRateHz, 44100);
}

} // namespace

} // namespace yammle
