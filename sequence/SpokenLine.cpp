// A line of dialogue spoken as babble: one voice segment per syllable, silence for gaps and
// pauses, the rhythm and intonation taken from the text.
#include "sequence/SpokenLine.h"

#include "core/Constants.h"
#include "core/SequenceLength.h"
#include "sequence/BlipTiming.h"
#include "sequence/Intonation.h"
#include "sequence/MouthCues.h"
#include "sequence/SegmentRendering.h"
#include "sequence/SyllableStyle.h"
#include "synth/Distort.h"
#include "synth/Envelope.h"
#include "synth/Fade.h"
#include "synth/NoteTable.h"
#include "synth/SegmentSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

namespace yammle {

namespace {

bool isSyllable(const LineUnit& unit) {
    return unit.kind == LineUnit::Kind::Syllable;
}

// Where each syllable sounds: where its bell lies above SOUND_LEVEL at its gain. Between two
// syllables that meet and both sound up to where they meet, the sound goes on; every other edge
// is narrowed to the mouth cues' grid, so that the mouth rests just where the line is silent.
void placeSounds(DrawnLine& line, int32_t envelopeWidth) {
    std::vector<BellSpan> bells;
    for (size_t k = 0; k < line.syllables.size(); ++k) {
        const SpokenUnit& syllable = line.units[line.syllableUnits[k]];
        bells.push_back(bellSpan(static_cast<size_t>(syllable.length), envelopeWidth,
                                 std::min(SOUND_LEVEL / line.finishes[k].gain, 1.0)));
    }
    const auto slot = [&](size_t k) -> const SpokenUnit& {
        return line.units[line.syllableUnits[k]];
    };
    // Whether syllable k sounds on into syllable k + 1.
    const auto soundsOn = [&](size_t k) {
        return k + 1 < line.syllables.size() &&
               slot(k).firstSample + slot(k).length == slot(k + 1).firstSample &&
               bells[k].end == slot(k).length && bells[k + 1].first == 0;
    };
    const auto onGrid = [](int64_t sample, bool up) {
        return static_cast<int32_t>((sample + (up ? CUE_STEP_SAMPLES - 1 : 0)) / CUE_STEP_SAMPLES *
                                    CUE_STEP_SAMPLES);
    };
    for (size_t k = 0; k < line.syllables.size(); ++k) {
        SpokenUnit& syllable = line.units[line.syllableUnits[k]];
        const int32_t slotEnd = syllable.firstSample + syllable.length;
        int32_t first = k > 0 && soundsOn(k - 1)
                            ? syllable.firstSample
                            : onGrid(syllable.firstSample + bells[k].first, true);
        int32_t end = soundsOn(k) ? slotEnd : onGrid(syllable.firstSample + bells[k].end, false);
        if (end <= first) {
            // A bell narrower than a step sounds for the step that holds its middle.
            first = onGrid(syllable.firstSample + (bells[k].first + bells[k].end) / 2, false);
            end = first + CUE_STEP_SAMPLES;
        }
        syllable.soundFirstSample = std::max(first, syllable.firstSample);
        syllable.soundEndSample = std::min(end, slotEnd);
        line.finishes[k].soundFirst = syllable.soundFirstSample - syllable.firstSample;
        line.finishes[k].soundEnd = syllable.soundEndSample - syllable.firstSample;
    }
}

int32_t pauseSamples(const LineUnit& unit, const LineSettings& line) {
    if (unit.tagPauseMs) {
        return samplesForDuration(*unit.tagPauseMs);
    }
    switch (unit.kind) {
    case LineUnit::Kind::WordGap:
        // Read in blips, whitespace keeps the characters' clock.
        return line.blipsPerSecond > 0.0 ? unit.blipSlots * blipSlotSamples(unit, line)
                                         : samplesForDuration(line.wordGapMs);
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
    const Intonation intonation(settings, line);
    const std::vector<SentencePlace> places = sentencePlaces(units);
    const auto firstSyllable = std::find_if(units.begin(), units.end(), isSyllable);
    const auto lastSyllable = std::find_if(units.rbegin(), units.rend(), isSyllable).base();

    // Every syllable is drawn first, in order, as the draws must be.
    DrawnLine drawn;
    int32_t previousNote = -1;
    const bool blips = line.blipsPerSecond > 0.0;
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
        // Blips keep the characters' clock: their length is not varied.
        const int32_t lengthPercent = blips ? 100 : randomRange(random, 80, 120);
        const int32_t variation = randomRange(random, -1, 1);
        const SentencePlace& place = places[u];
        const int32_t note = intonation.note(place, variation, previousNote);
        previousNote = place.index + 1 < place.count ? note : -1;
        const auto voiceLength = static_cast<int32_t>(
            std::lround(SAMPLE_RATE / line.syllablesPerSecond * lengthPercent / 100.0));
        // What the syllable's tags ask for, after its intonation.
        const auto [styledNote, styledLength, styleGain] =
            styleSyllable(units[u], {note, voiceLength}, lengthPercent, line);
        // A blip takes its character's slot and sounds in its first part; a syllable sounds
        // through all of its own.
        const int32_t length = blips ? blipSlotSamples(units[u], line) : styledLength;
        const BlipSound blip = blips ? blipSound(drawn.totalSamples, length) : BlipSound{0, length};
        const SpokenChoice choice{NOTE_TABLE.at(static_cast<size_t>(styledNote)),
                                  units[u].presetNumber, line.signatureEffect};
        const DrawnSegment& segment = drawn.syllables.emplace_back(
            drawSpokenSegment(blip.length - 1, choice, settings, random));
        done.report = segment.report();
        // An emphasised syllable is as loud as an exclaimed one, never louder, so that the line
        // does not clip.
        SyllableFinish finish{std::nullopt,
                              std::min(syllableGain(place) * styleGain, EXCLAIMED_GAIN), blip.first,
                              blip.first + blip.length, blip.first};
        if (place.mark == U'!' && settings.distortOn != 0 && !done.report.effects.distort &&
            randomRange(random, 1, 3) == 1) {
            finish.exclaimed = drawDistortParameters(random);
            done.report.effects.distort = true;
        }
        done.length = length;
        // A blip sounds through its segment, which lies on the grid; placeSounds places the
        // sound of a spoken syllable.
        done.soundFirstSample = done.firstSample + blip.first;
        done.soundEndSample = done.soundFirstSample + blip.length;
        drawn.finishes.push_back(finish);
        drawn.totalSamples += length;
        drawn.syllableUnits.push_back(drawn.units.size());
        drawn.units.push_back(done);
    }
    if (!blips) {
        placeSounds(drawn, settings.envelopeWidth);
    }
    return drawn;
}

void finishSyllable(std::span<double> samples, const SyllableFinish& finish) {
    if (finish.exclaimed) {
        applyDistort(samples, *finish.exclaimed);
    }
    const auto first = static_cast<size_t>(finish.soundFirst);
    const auto end = static_cast<size_t>(finish.soundEnd);
    std::fill(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(first), 0.0);
    std::fill(samples.begin() + static_cast<std::ptrdiff_t>(end), samples.end(), 0.0);
    const size_t fade = std::min<size_t>(SYLLABLE_FADE_SAMPLES, (end - first) / 2);
    for (size_t i = first; i < end; ++i) {
        double gain = finish.gain;
        if (const size_t fromEdge = std::min(i - first, end - 1 - i); fromEdge < fade) {
            gain *= fadeInGain(fromEdge, fade);
        }
        samples[i] *= gain;
    }
}

SegmentJob syllableJob(std::span<double> slot, DrawnSegment& segment,
                       const SyllableFinish& finish) {
    return {
        slot.subspan(static_cast<size_t>(finish.segmentFirst), static_cast<size_t>(segment.n) + 1),
        &segment};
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
        jobs.push_back(syllableJob(samplesOf(k), line.syllables[k], line.finishes[k]));
    }
    renderSegments(jobs, scratch.segment.tables);
    for (size_t k = 0; k < line.syllables.size(); ++k) {
        finishSyllable(samplesOf(k), line.finishes[k]);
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
