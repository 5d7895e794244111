// A line of dialogue spoken as babble: one voice segment per syllable, silence for gaps and
// pauses, the rhythm and intonation taken from the text.
#include "sequence/SpokenLine.h"

#include "core/Constants.h"
#include "core/SequenceLength.h"
#include "sequence/SegmentRendering.h"
#include "sequence/SyllableStyle.h"
#include "synth/Distort.h"
#include "synth/NoteTable.h"
#include "synth/SegmentSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

namespace yammle {

namespace {

// A statement starts this far up the pitch range and falls to FALL_TO by its end.
constexpr double FALL_FROM = 0.7;
constexpr double FALL_TO = 0.3;
// The last syllables before "?" climb this many notes each above the sentence's first note.
constexpr int32_t QUESTION_RISE_SYLLABLES = 3;
constexpr int32_t QUESTION_RISE_NOTES = 2;
// An exclaimed sentence is lifted by this many notes.
constexpr int32_t EXCLAMATION_LIFT_NOTES = 2;

bool isSyllable(const LineUnit& unit) {
    return unit.kind == LineUnit::Kind::Syllable;
}

// The mark that ends the sentence of each syllable ('.' when the line just ends), and the
// syllable's place in that sentence.
struct SentencePlace {
    char32_t mark = U'.';
    int32_t index = 0;
    int32_t count = 1;
};

std::vector<SentencePlace> sentencePlaces(const std::vector<LineUnit>& units) {
    std::vector<SentencePlace> places(units.size());
    size_t sentenceStart = 0;
    for (size_t u = 0; u <= units.size(); ++u) {
        const bool ends = u == units.size() || units[u].kind == LineUnit::Kind::LongPause;
        if (!ends) {
            continue;
        }
        const char32_t mark = u < units.size() ? units[u].punctuation : U'.';
        const auto count = static_cast<int32_t>(
            std::count_if(units.begin() + static_cast<std::ptrdiff_t>(sentenceStart),
                          units.begin() + static_cast<std::ptrdiff_t>(u), isSyllable));
        int32_t index = 0;
        for (size_t k = sentenceStart; k < u; ++k) {
            if (isSyllable(units[k])) {
                places[k] = {mark, index++, count};
            }
        }
        sentenceStart = u + 1;
    }
    return places;
}

// The note index of a syllable, before its variation.
int32_t intonedNote(const SentencePlace& place, int32_t lowest, int32_t highest) {
    const double span = highest - lowest;
    const double progress =
        place.count > 1 ? static_cast<double>(place.index) / (place.count - 1) : 0.0;
    const auto level = [&](double share) {
        return lowest + static_cast<int32_t>(std::lround(span * share));
    };
    int32_t note = level(FALL_FROM + (FALL_TO - FALL_FROM) * progress);
    const int32_t fromEnd = place.count - 1 - place.index;
    if (place.mark == U'?' && fromEnd < QUESTION_RISE_SYLLABLES) {
        const int32_t step = std::min(QUESTION_RISE_SYLLABLES, place.count) - fromEnd;
        note = level(FALL_FROM) + QUESTION_RISE_NOTES * step;
    } else if (place.mark == U'!') {
        note += EXCLAMATION_LIFT_NOTES;
    }
    return note;
}

int32_t pauseSamples(const LineUnit& unit, const LineSettings& line) {
    if (unit.tagPauseMs) {
        return samplesForDuration(*unit.tagPauseMs);
    }
    switch (unit.kind) {
    case LineUnit::Kind::WordGap:
        return samplesForDuration(line.wordGapMs);
    case LineUnit::Kind::Pause:
        return samplesForDuration(line.pauseMs);
    case LineUnit::Kind::LongPause:
        return samplesForDuration(line.longPauseMs);
    case LineUnit::Kind::Syllable:
        break;
    }
    return 0;
}

} // namespace

std::vector<SpokenUnit> speakLine(const std::vector<LineUnit>& units, const LineSettings& line,
                                  ProgramState& state, RandomSource& random) {
    SegmentScratch scratch;
    return speakLine(units, line, state, random, scratch);
}

DrawnLine drawLine(const std::vector<LineUnit>& units, const LineSettings& line,
                   const GeneratorSettings& settings, RandomSource& random) {
    const int32_t lowest = nearestNoteIndex(settings.freqFromHz);
    const int32_t highest = nearestNoteIndex(settings.freqToHz);
    const int32_t lastNote = static_cast<int32_t>(NOTE_TABLE.size()) - 1;
    const std::vector<SentencePlace> places = sentencePlaces(units);
    const auto firstSyllable = std::find_if(units.begin(), units.end(), isSyllable);
    const auto lastSyllable = std::find_if(units.rbegin(), units.rend(), isSyllable).base();

    // Every syllable is drawn first, in order, as the draws must be.
    DrawnLine drawn;
    for (size_t u = 0; u < units.size(); ++u) {
        SpokenUnit done{units[u], drawn.totalSamples, 0, {}};
        const auto at = units.begin() + static_cast<std::ptrdiff_t>(u);
        if (!isSyllable(units[u])) {
            // A line of pauses alone is silence of their length; a tag's pause always counts.
            const bool inside = firstSyllable == units.end() ||
                                (at > firstSyllable && at < lastSyllable) || units[u].tagPauseMs;
            done.length = inside ? pauseSamples(units[u], line) : 0;
            drawn.totalSamples += done.length;
            drawn.units.push_back(done);
            continue;
        }
        const int32_t lengthPercent = randomRange(random, 80, 120);
        const int32_t variation = randomRange(random, -1, 1);
        const SentencePlace& place = places[u];
        const bool rising =
            place.mark == U'?' && place.count - 1 - place.index < QUESTION_RISE_SYLLABLES;
        const int32_t note =
            std::clamp(intonedNote(place, lowest, highest) + (rising ? 0 : variation), 0, lastNote);
        const auto voiceLength = static_cast<int32_t>(
            std::lround(SAMPLE_RATE / line.syllablesPerSecond * lengthPercent / 100.0));
        // What the syllable's tags ask for, after its intonation.
        const auto [styledNote, length, gain] =
            styleSyllable(units[u], {note, voiceLength}, lengthPercent, line);
        drawn.gains.push_back(gain);
        const SpokenChoice choice{NOTE_TABLE.at(static_cast<size_t>(styledNote)),
                                  units[u].presetNumber};
        const DrawnSegment& segment =
            drawn.syllables.emplace_back(drawSpokenSegment(length - 1, choice, settings, random));
        done.report = segment.report();
        std::optional<DistortParameters> extra;
        if (place.mark == U'!' && settings.distortOn != 0 && !done.report.effects.distort &&
            randomRange(random, 1, 3) == 1) {
            extra = drawDistortParameters(random);
            done.report.effects.distort = true;
        }
        drawn.exclaimed.push_back(extra);
        done.length = length;
        drawn.totalSamples += length;
        drawn.syllableUnits.push_back(drawn.units.size());
        drawn.units.push_back(done);
    }
    return drawn;
}

void renderLine(DrawnLine& line, std::span<double> samples, SegmentScratch& scratch) {
    // Rendering draws nothing, so the syllables are rendered in the order that is fastest,
    // straight into the line, with silence between them.
    std::fill(samples.begin(), samples.end(), 0.0);
    const auto samplesOf = [&](size_t syllable) {
        const SpokenUnit& done = line.units[line.syllableUnits[syllable]];
        return samples.subspan(static_cast<size_t>(done.firstSample),
                               static_cast<size_t>(done.length));
    };
    std::vector<SegmentJob> jobs;
    for (size_t k = 0; k < line.syllables.size(); ++k) {
        jobs.push_back({samplesOf(k), &line.syllables[k]});
    }
    renderSegments(jobs, scratch.segment.tables);
    for (size_t k = 0; k < line.syllables.size(); ++k) {
        finishSyllable(line, k, samplesOf(k));
    }
}

void finishSyllable(const DrawnLine& line, size_t syllable, std::span<double> samples) {
    if (line.exclaimed[syllable]) {
        applyDistort(samples, *line.exclaimed[syllable]);
    }
    if (const double gain = line.gains[syllable]; gain != 1.0) {
        for (double& sample : samples) {
            sample *= gain;
        }
    }
}

std::vector<SpokenUnit> speakLine(const std::vector<LineUnit>& units, const LineSettings& line,
                                  ProgramState& state, RandomSource& random,
                                  SegmentScratch& scratch) {
    DrawnLine drawn = drawLine(units, line, state.settings, random);
    renderLineInto(state, drawn, scratch);
    return std::move(drawn.units);
}

void renderLineInto(ProgramState& state, DrawnLine& drawn, SegmentScratch& scratch) {
    // The line and the trailing element.
    SequenceBuffer& buffer = state.sequenceBuffer;
    buffer.assign(static_cast<size_t>(drawn.totalSamples) + 1, 0.0);
    renderLine(drawn, std::span<double>(buffer).first(static_cast<size_t>(drawn.totalSamples)),
               scratch);
    setLengthFromSamples(state.settings, state.appState, drawn.totalSamples);
    state.appState.playPosition = 0;
}

} // namespace yammle
