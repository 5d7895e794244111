// Spoken lines: silence over gaps and pauses, intonation, the same line sounding the same, and
// syllables that are the segments synthesised alone and finished.
#include "sequence/SpokenLine.h"

#include "core/SequenceLength.h"
#include "sequence/Intonation.h"
#include "sequence/LineCheck.h"
#include "sequence/LineStream.h"
#include "sequence/SyllableStyle.h"
#include "synth/NoteTable.h"
#include "synth/SegmentSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <gtest/gtest.h>

namespace yammle {

namespace {

struct SpokenText {
    ProgramState state;
    std::vector<SpokenUnit> units;
};

SpokenText speak(std::string_view text, uint32_t seed,
                 const GeneratorSettings& settings = GeneratorSettings{},
                 const LineSettings& line = LineSettings{}) {
    SpokenText spoken;
    startFresh(spoken.state, settings);
    MersenneRandomSource random(seed);
    const std::u32string codePoints = decodeUtf8(text).codePoints;
    spoken.units = speakLine(splitLine(codePoints), line, spoken.state, random);
    return spoken;
}

double semitones(double fromHz, double toHz) {
    return 12.0 * std::log2(toHz / fromHz);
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

// In every pitch range, from one note to the whole table, low and high: a statement falls 2 to
// 5 semitones from its first syllable to its last, a question's last syllable lies at least 2
// semitones above the one before, an exclamation is lifted above the same statement, and where
// the range is wide enough for the melody it stays inside it.
TEST(SpokenLineTest, IntonationFollowsTheSentenceMarkInsideTheRange) {
    struct Range {
        int32_t fromHz;
        int32_t toHz;
        int32_t fallSemitones;
    };
    for (const Range range :
         {Range{196, 220, 0}, Range{196, 196, 0}, Range{62, 98, 3}, Range{480, 750, 3},
          Range{110, 220, 3}, Range{60, 740, 5}, Range{300, 310, 3}}) {
        GeneratorSettings settings;
        settings.freqFromHz = range.fromHz;
        settings.freqToHz = range.toHz;
        LineSettings line;
        line.statementFallSemitones = range.fallSemitones;
        const double wideEnough = semitones(range.fromHz, range.toHz) >= range.fallSemitones + 5;
        for (const uint32_t seed : {1U, 2U, 3U}) {
            SCOPED_TRACE(testing::Message()
                         << range.fromHz << "-" << range.toHz << " Hz, seed " << seed);
            const auto notes = [&](std::string_view text) {
                return notesOf(speak(text, seed, settings, line));
            };
            const std::vector<double> statement = notes("we are going to the market now");
            const std::vector<double> question = notes("we are going to the market now?");
            const std::vector<double> exclaimed = notes("we are going to the market now!");
            const double fall = semitones(statement.back(), statement.front());
            if (range.fallSemitones == 0) {
                // A voice that does not fall holds one pitch up to a question's last syllable.
                EXPECT_EQ(*std::min_element(statement.begin(), statement.end()),
                          *std::max_element(statement.begin(), statement.end()));
                EXPECT_EQ(*std::min_element(question.begin(), question.end() - 1),
                          *std::max_element(question.begin(), question.end() - 1));
            } else {
                // The table's notes lie within a few cents of equal temperament.
                EXPECT_GE(fall, 1.95);
                EXPECT_LE(fall, 5.05);
            }
            EXPECT_GE(semitones(question[question.size() - 2], question.back()), 1.99);
            EXPECT_GT(exclaimed[0], statement[0]);
            if (wideEnough) {
                for (const std::vector<double>* notesOfLine : {&statement, &question}) {
                    for (const double noteHz : *notesOfLine) {
                        EXPECT_GE(noteHz, range.fromHz * 0.94);
                        EXPECT_LE(noteHz, range.toHz * 1.06);
                    }
                }
            }
        }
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
// draws and then finished, to the bit, however the line renders its syllables (side by side,
// filters in pairs). The text has no "!", whose extra Distort chance this replay leaves out; the
// voice's signature effect is drawn where its gate stayed shut.
TEST(SpokenLineTest, SyllablesAreTheSegmentsSynthesisedAlone) {
    GeneratorSettings allEffects;
    allEffects.distortOn = allEffects.filterOn = allEffects.metallicOn = 1;
    allEffects.chorusOn = allEffects.wobbleOn = 1;
    LineSettings ringing;
    ringing.signatureEffect = Effect::Metallic;
    for (const uint32_t seed : {3U, 17U, 2026U}) {
        SCOPED_TRACE(seed);
        MersenneRandomSource random(seed);
        const std::u32string text =
            decodeUtf8("Well, there you are. Did you bring the map? Then we go north, to the "
                       "old mill by the river, and wait there until the evening bells ring.")
                .codePoints;
        DrawnLine drawn = drawLine(splitLine(text), ringing, allEffects, random);
        std::vector<double> line(static_cast<size_t>(drawn.totalSamples));
        SegmentScratch scratch;
        renderLine(drawn, line, scratch);
        MersenneRandomSource replay(seed);
        SegmentBuffer segment;
        FormantState formants;
        for (size_t k = 0; k < drawn.syllableUnits.size(); ++k) {
            const SpokenUnit& unit = drawn.units[drawn.syllableUnits[k]];
            (void)randomRange(replay, 80, 120); // the syllable's length
            (void)randomRange(replay, -1, 1);   // its note variation
            const SpokenChoice choice{unit.report.noteHz, unit.report.presetNumber,
                                      Effect::Metallic};
            const SegmentReport report = synthesizeSpokenSegment(
                unit.length - 1, choice, allEffects, formants, segment, replay);
            EXPECT_TRUE(report.effects.metallic);
            std::vector<double> alone(segment.segment().begin(), segment.segment().end());
            finishSyllable(alone, drawn.finishes[k]);
            ASSERT_TRUE(std::ranges::equal(
                alone, std::span<const double>(line).subspan(static_cast<size_t>(unit.firstSample),
                                                             static_cast<size_t>(unit.length))))
                << "syllable at sample " << unit.firstSample;
        }
    }
}

// A line with tags, drawn with the seed of the same line without them: the units of both.
struct TaggedPair {
    DrawnLine plain;
    DrawnLine tagged;
};

TaggedPair drawPair(std::string_view plain, std::string_view tagged,
                    const GeneratorSettings& settings) {
    const auto draw = [&](std::string_view text) {
        MersenneRandomSource random(11);
        return drawLine(checkLine(text).units, LineSettings{}, settings, random);
    };
    return {draw(plain), draw(tagged)};
}

const SpokenUnit& syllable(const DrawnLine& line, size_t k) {
    return line.units[line.syllableUnits[k]];
}

int32_t noteIndexOf(const SpokenUnit& unit) {
    return static_cast<int32_t>(
        std::find(NOTE_TABLE.begin(), NOTE_TABLE.end(), unit.report.noteHz) - NOTE_TABLE.begin());
}

// A tag changes its own syllables and nothing else: {rate} their length, {pitch} their note by
// semitones, {emph} both and their gain, a pause tag adds silence of its length; the other
// syllables keep their draws.
TEST(SpokenLineTest, TagsChangeOnlyTheirSyllables) {
    GeneratorSettings wide;
    wide.freqFromHz = 80;
    wide.freqToHz = 400;
    const char* plain = "la la la";
    const auto check = [&](std::string_view tagged, const auto& expect) {
        SCOPED_TRACE(tagged);
        const TaggedPair pair = drawPair(plain, tagged, wide);
        ASSERT_EQ(pair.tagged.syllables.size(), 3U);
        for (const size_t k : {size_t{0}, size_t{2}}) {
            EXPECT_EQ(syllable(pair.tagged, k).length, syllable(pair.plain, k).length);
            EXPECT_EQ(syllable(pair.tagged, k).report.noteHz,
                      syllable(pair.plain, k).report.noteHz);
            EXPECT_EQ(pair.tagged.finishes[k].gain, pair.plain.finishes[k].gain);
        }
        expect(syllable(pair.plain, 1), syllable(pair.tagged, 1),
               pair.tagged.finishes[1].gain / pair.plain.finishes[1].gain);
    };
    check("la {rate=10}la{/rate} la", [](const SpokenUnit& was, const SpokenUnit& is, double) {
        EXPECT_NEAR(is.length, was.length / 2.0, 1.0);
        EXPECT_EQ(is.report.noteHz, was.report.noteHz);
    });
    check("la [speed=0.5]la[/speed] la", [](const SpokenUnit& was, const SpokenUnit& is, double) {
        EXPECT_NEAR(is.length, was.length * 2.0, 1.0);
    });
    check("la {cps=10}la{/cps} la", [](const SpokenUnit& was, const SpokenUnit& is, double) {
        // Its two characters "la" at 10 a second, varied as every syllable is.
        EXPECT_NEAR(is.length, was.length * 5.0 * 0.2, 1.0);
    });
    check("la {pitch=-12}la{/pitch} la", [](const SpokenUnit& was, const SpokenUnit& is, double) {
        EXPECT_EQ(is.report.noteHz,
                  NOTE_TABLE.at(static_cast<size_t>(
                      nearestNoteIndex(static_cast<int32_t>(std::lround(was.report.noteHz / 2))))));
        EXPECT_EQ(is.length, was.length);
    });
    check("la {emph}la{/emph} la", [](const SpokenUnit& was, const SpokenUnit& is, double gain) {
        EXPECT_EQ(noteIndexOf(is), noteIndexOf(was) + EMPHASIS_NOTES);
        EXPECT_NEAR(is.length, was.length * EMPHASIS_LENGTH, 1.0);
        // 2 dB louder: as loud as an exclaimed syllable.
        EXPECT_DOUBLE_EQ(gain, EXCLAIMED_GAIN / SPEECH_GAIN);
    });
    const TaggedPair paused = drawPair(plain, "la {pause=300}la {w=0.5}la", wide);
    EXPECT_EQ(paused.tagged.totalSamples,
              paused.plain.totalSamples + samplesForDuration(300) + samplesForDuration(500));
}

// A line with emphasis and "!" streams the samples it renders whole, to the bit.
TEST(SpokenLineTest, ATaggedLineStreamsAsItRenders) {
    GeneratorSettings distorting;
    distorting.distortOn = 1;
    MersenneRandomSource random(4);
    DrawnLine drawn = drawLine(
        checkLine("No, {emph}never{/emph} {pitch=+5}again{/pitch}! Not {emph}ever{/emph}!").units,
        LineSettings{}, distorting, random);
    SegmentScratch scratch;
    std::vector<double> streamed;
    {
        LineStream stream(drawn, scratch);
        std::vector<double> block(999);
        while (const size_t count = stream.read(block)) {
            streamed.insert(streamed.end(), block.begin(),
                            block.begin() + static_cast<std::ptrdiff_t>(count));
        }
    }
    std::vector<double> whole(static_cast<size_t>(drawn.totalSamples));
    renderLine(drawn, whole, scratch);
    EXPECT_EQ(streamed, whole);
}

} // namespace

} // namespace yammle
