// A line of dialogue spoken as babble: one voice segment per syllable, silence for gaps and
// pauses, the rhythm and intonation taken from the text.
#pragma once

#include "core/ProgramState.h"
#include "core/RandomSource.h"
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

// How a voice speaks a line, beside its generator settings.
struct LineSettings {
    double syllablesPerSecond = 5.0;
    int32_t wordGapMs = 60;    // whitespace between words
    int32_t pauseMs = 250;     // comma, semicolon, colon, dash
    int32_t longPauseMs = 500; // full stop, "!", "?", ellipsis

    bool operator==(const LineSettings&) const = default;
};

// Their ranges.
inline constexpr double SYLLABLE_RATE_LOW = 1.0;
inline constexpr double SYLLABLE_RATE_HIGH = 12.0;
inline constexpr int32_t LINE_PAUSE_MAX_MS = 5000;

// One unit of the line as it sits in the sequence.
struct SpokenUnit {
    LineUnit unit;
    int32_t firstSample = 0;
    int32_t length = 0;   // samples; silence for gaps and pauses
    SegmentReport report; // syllables: note, preset and the effects that ran
};

// A line whose every draw is made, before any sample is computed: its units in place, and what
// its syllables need to be rendered.
struct DrawnLine {
    std::vector<SpokenUnit> units;
    int32_t totalSamples = 0;
    std::vector<DrawnSegment> syllables;
    std::vector<size_t> syllableUnits; // where each syllable is in units
    // The extra Distort a syllable before "!" may take, applied after its chain.
    std::vector<std::optional<DistortParameters>> exclaimed;
    // The gain a syllable's tags give it, applied last (1: none).
    std::vector<double> gains;
};

// Makes the draws of a line with the voice's settings, in order (see speakLine).
[[nodiscard]] DrawnLine drawLine(const std::vector<LineUnit>& units, const LineSettings& line,
                                 const GeneratorSettings& settings, RandomSource& random);

// What follows a rendered syllable's chain: the Distort of "!" and the gain of its tags. Every
// render of the line calls it, so that they give the same samples.
void finishSyllable(const DrawnLine& line, size_t syllable, std::span<double> samples);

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
// draws as in a render (change point, effect gates and parameters), and before "!" one more
// Distort chance where the settings allow Distort. The notes fall gently across a statement
// within the settings' pitch range, rise over the last syllables before "?" and are lifted
// before "!". Gaps and pauses at the very start and end of the line take no time.
[[nodiscard]] std::vector<SpokenUnit> speakLine(const std::vector<LineUnit>& units,
                                                const LineSettings& line, ProgramState& state,
                                                RandomSource& random);

// The same with the caller's segment scratch, which keeps its memory and wave tables from one
// line to the next (the lines of a batch).
[[nodiscard]] std::vector<SpokenUnit> speakLine(const std::vector<LineUnit>& units,
                                                const LineSettings& line, ProgramState& state,
                                                RandomSource& random, SegmentScratch& scratch);

} // namespace yammle
