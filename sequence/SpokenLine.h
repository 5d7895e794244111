// A line of dialogue spoken as babble: one voice segment per syllable, silence for gaps and
// pauses, the rhythm and intonation taken from the text.
#pragma once

#include "core/ProgramState.h"
#include "core/RandomSource.h"
#include "sequence/LineSettings.h"
#include "sequence/LineText.h"
#include "sequence/SegmentScratch.h"
#include "synth/Distort.h"
#include "synth/SegmentReport.h"
#include "synth/SegmentSynthesizer.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace yammle {

// One unit of the line as it sits in the sequence.
struct SpokenUnit {
    LineUnit unit;
    int32_t firstSample = 0;
    int32_t length = 0;   // samples; silence for gaps and pauses
    SegmentReport report; // syllables: note, preset and the effects that ran
    // Syllables: the samples [soundFirstSample, soundEndSample) of the line in which the syllable
    // sounds, on the mouth cues' grid; the rest of its slot is silence. Empty for the others.
    int32_t soundFirstSample = 0;
    int32_t soundEndSample = 0;
};

// What a syllable takes after its segment's chain: the extra Distort a syllable before "!" may
// take, its level, and the span of its samples in which it sounds; it fades in and out at the
// span's edges and is silent beyond them, so that it starts and ends without a click.
struct SyllableFinish {
    std::optional<DistortParameters> exclaimed;
    double gain = 1.0;
    int32_t soundFirst = 0; // relative to the syllable's first sample
    int32_t soundEnd = 0;
    int32_t segmentFirst = 0; // where its segment starts: 0, or where a blip's sound does
};

// Finishes a rendered syllable's samples (all of its slot).
void finishSyllable(std::span<double> samples, const SyllableFinish& finish);

// A syllable sounds where its bell is above this level (−34 dBFS): beyond it, the line is silent.
inline constexpr double SOUND_LEVEL = 0.02;
// Its fades in and out last this long (3 ms).
inline constexpr int32_t SYLLABLE_FADE_SAMPLES = 132;

// A line whose every draw is made, before any sample is computed: its units in place, and what
// its syllables need to be rendered.
struct DrawnLine {
    std::vector<SpokenUnit> units;
    int32_t totalSamples = 0;
    std::vector<DrawnSegment> syllables;
    std::vector<size_t> syllableUnits;    // where each syllable is in units
    std::vector<SyllableFinish> finishes; // what each syllable takes after its chain
};

// Makes the draws of a line with the voice's settings, in order (see speakLine). Read in blips
// (line.blipsPerSecond above 0), each syllable is a blip in its character's slot (see
// BlipTiming.h), whose length is not drawn, and it sounds through its whole segment.
[[nodiscard]] DrawnLine drawLine(const std::vector<LineUnit>& units, const LineSettings& line,
                                 const GeneratorSettings& settings, RandomSource& random);

// The job that renders a drawn syllable into its slot: the segment fills all of a spoken
// syllable's slot, and the part of a blip's where it sounds; finishSyllable then silences the
// rest.
[[nodiscard]] SegmentJob syllableJob(std::span<double> slot, DrawnSegment& segment,
                                     const SyllableFinish& finish);

// Renders a drawn line into samples, which the caller owns: exactly line.totalSamples of them.
// Draws nothing, but moves the drawn syllables' formants along their glides: a drawn line is
// rendered once (LineStream renders one again and again).
void renderLine(DrawnLine& line, std::span<double> samples, SegmentScratch& scratch);

// Renders a drawn line into state.sequenceBuffer as speakLine does (the line, then a trailing
// element of 0.0), sets the sequence's length to the line's and rewinds playPosition.
void renderLineInto(ProgramState& state, DrawnLine& drawn, SegmentScratch& scratch);

// Speaks the units of text into state.sequenceBuffer (totalSamples samples and the trailing
// element, 0.0) and sets the sequence's length. Per syllable, in order: its length (the
// syllable rate, varied by 80 to 120 percent), a small note variation, then the segment's own
// draws as in a render (change point, effect gates and parameters), the voice's signature
// effect's parameters where its gate stayed shut, and before "!" one more Distort chance where
// the settings allow Distort. The notes follow the line's Intonation; an exclaimed sentence is
// louder than the rest (syllableGain). Gaps and pauses at the very start and end of the line
// take no time.
[[nodiscard]] std::vector<SpokenUnit> speakLine(const std::vector<LineUnit>& units,
                                                const LineSettings& line, ProgramState& state,
                                                RandomSource& random);

// The same with the caller's segment scratch, which keeps its memory and wave tables from one
// line to the next (the lines of a batch).
[[nodiscard]] std::vector<SpokenUnit> speakLine(const std::vector<LineUnit>& units,
                                                const LineSettings& line, ProgramState& state,
                                                RandomSource& random, SegmentScratch& scratch);

} // namespace yammle
