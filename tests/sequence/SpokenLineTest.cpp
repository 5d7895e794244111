// Spoken lines: silence over gaps and pauses, intonation, the same line sounding the same, and
// syllables that are the segments synthesised alone.
#include "sequence/SpokenLine.h"

#include "core/SequenceLength.h"
#include "synth/SegmentSynthesizer.h"

#include <algorithm>
#include <span>

#include <gtest/gtest.h>

namespace yammle {

namespace {

struct SpokenText {
    ProgramState state;
    std::vector<SpokenUnit> units;
};

SpokenText speak(std::string_view text, uint32_t seed,
                 const GeneratorSettings& settings = GeneratorSettings{}) {
    SpokenText spoken;
    startFresh(spoken.state, settings);
    MersenneRandomSource random(seed);
    const std::u32string codePoints = decodeUtf8(text).codePoints;
    spoken.units = speakLine(splitLine(codePoints), LineSettings{}, spoken.state, random);
    return spoken;
}

std::vector<double> notesOf(const SpokenText& spoken) {
    std::vector<double> notes;
    for (const SpokenUnit& unit : spoken.units) {
        if (unit.unit.kind == LineUnit::Kind::Syllable) {
            notes.push_back(unit.report.noteHz);
        }
    }
    return notes;
}

// Units lie end to end over the whole sequence; every gap and pause inside the line is exact
// silence of its set length, those at the very start and end take no time; the trailing
// element follows the sequence as after a planning.
TEST(SpokenLineTest, UnitsTileTheSequenceAndPausesAreSilent) {
    const SpokenText spoken = speak("  Well, this is it... Really!  ", 9);
    const SequenceBuffer& buffer = spoken.state.sequenceBuffer;
    const int32_t totalSamples = spoken.state.appState.totalSamples;
    ASSERT_EQ(buffer.size(), static_cast<size_t>(totalSamples) + 1);
    EXPECT_EQ(buffer.back(), 0.0);
    EXPECT_EQ(spoken.state.settings.durationMs, durationForSamples(totalSamples));

    int32_t next = 0;
    const LineSettings line;
    for (const SpokenUnit& unit : spoken.units) {
        EXPECT_EQ(unit.firstSample, next);
        next += unit.length;
        if (unit.unit.kind == LineUnit::Kind::Syllable) {
            continue;
        }
        const bool atAnEnd = unit.firstSample == 0 || unit.firstSample == totalSamples;
        const int32_t expectedMs = atAnEnd                                     ? 0
                                   : unit.unit.kind == LineUnit::Kind::WordGap ? line.wordGapMs
                                   : unit.unit.kind == LineUnit::Kind::Pause   ? line.pauseMs
                                                                               : line.longPauseMs;
        EXPECT_EQ(unit.length, samplesForDuration(expectedMs));
        EXPECT_TRUE(std::all_of(buffer.begin() + unit.firstSample,
                                buffer.begin() + unit.firstSample + unit.length,
                                [](double sample) { return sample == 0.0; }));
    }
    EXPECT_EQ(next, totalSamples);
}

// A statement falls gently, a question rises over its last syllables and ends higher than
// it starts, an exclamation is lifted above the same statement.
TEST(SpokenLineTest, IntonationFollowsTheSentenceMark) {
    for (uint32_t seed : {1U, 2U, 3U}) {
        SCOPED_TRACE(seed);
        const std::vector<double> statement =
            notesOf(speak("we are going to the market now", seed));
        const std::vector<double> question =
            notesOf(speak("we are going to the market now?", seed));
        const std::vector<double> exclaimed =
            notesOf(speak("we are going to the market now!", seed));
        EXPECT_GT(statement.front(), statement.back());
        EXPECT_GT(question.back(), question.front());
        EXPECT_TRUE(std::is_sorted(question.end() - 3, question.end()));
        EXPECT_GT(exclaimed[0], statement[0]);
    }
}

// A line is its text, its settings and its seed: the same three give the same samples.
TEST(SpokenLineTest, SameLineAndSeedGiveTheSameSamples) {
    GeneratorSettings allEffects;
    allEffects.distortOn = allEffects.filterOn = allEffects.metallicOn = 1;
    allEffects.chorusOn = allEffects.wobbleOn = 1;
    const SpokenText first = speak("Hello there!", 5, allEffects);
    EXPECT_EQ(first.state.sequenceBuffer,
              speak("Hello there!", 5, allEffects).state.sequenceBuffer);
    EXPECT_NE(first.state.sequenceBuffer,
              speak("Hello there!", 6, allEffects).state.sequenceBuffer);
    EXPECT_NE(first.state.sequenceBuffer,
              speak("Hello there?", 5, allEffects).state.sequenceBuffer);
}

// Each syllable of a line with every effect is the segment synthesised alone from the same
// draws, to the bit, however the line renders its syllables (side by side, filters in pairs).
// The text has no "!", whose extra Distort chance this replay leaves out.
TEST(SpokenLineTest, SyllablesAreTheSegmentsSynthesisedAlone) {
    GeneratorSettings allEffects;
    allEffects.distortOn = allEffects.filterOn = allEffects.metallicOn = 1;
    allEffects.chorusOn = allEffects.wobbleOn = 1;
    for (const uint32_t seed : {3U, 17U, 2026U}) {
        SCOPED_TRACE(seed);
        const SpokenText spoken =
            speak("Well, there you are. Did you bring the map? Then we go north, to the old "
                  "mill by the river, and wait there until the evening bells ring twice.",
                  seed, allEffects);
        MersenneRandomSource replay(seed);
        SegmentBuffer segment;
        FormantState formants;
        for (const SpokenUnit& unit : spoken.units) {
            if (unit.unit.kind != LineUnit::Kind::Syllable) {
                continue;
            }
            (void)randomRange(replay, 80, 120); // the syllable's length
            (void)randomRange(replay, -1, 1);   // its note variation
            const SpokenChoice choice{unit.report.noteHz, unit.report.presetNumber};
            (void)synthesizeSpokenSegment(unit.length - 1, choice, allEffects, formants, segment,
                                          replay);
            const std::span<const double> line(spoken.state.sequenceBuffer);
            ASSERT_TRUE(std::ranges::equal(segment.segment(),
                                           line.subspan(static_cast<size_t>(unit.firstSample),
                                                        static_cast<size_t>(unit.length))))
                << "syllable at sample " << unit.firstSample;
        }
    }
}

} // namespace

} // namespace yammle
