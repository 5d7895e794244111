// Segment synthesis: one segment length in, one finished voice segment in the SegmentBuffer.
#pragma once

#include "core/GeneratorSettings.h"
#include "core/RandomSource.h"
#include "synth/EffectChain.h"
#include "synth/FormantState.h"
#include "synth/SegmentBuffer.h"
#include "synth/SegmentReport.h"
#include "synth/VectorMath.h"

#include <cstdint>
#include <span>

namespace yammle {

// Builds a segment of n + 1 samples (n >= 2): note choice, warped-sine source, three formant
// resonators with glide, the randomly gated effect chain, normalisation and envelope.
// Returns what was chosen; the result plays no part in the sound. path says how the sines and
// exponentials are evaluated, except in segments whose Filter would magnify the paths'
// differences (a low-pass, or a resonant band-pass), which take the scalar path up to the filter;
// it changes no draw and no boundary.
SegmentReport synthesizeSegment(int32_t n, const GeneratorSettings& settings,
                                FormantState& formants, SegmentBuffer& segment,
                                RandomSource& random, MathPath path = chosenMathPath());

// The first half of synthesizeSegment: draws the note and the vowel preset and fills the
// segment with the source wave through the three gliding resonators, before any effect,
// normalisation or envelope. Returns the note in Hz.
double synthesizeVoice(int32_t n, const GeneratorSettings& settings, FormantState& formants,
                       SegmentBuffer& segment, RandomSource& random,
                       MathPath path = chosenMathPath());

// What a spoken syllable fixes instead of drawing it: the note and the vowel preset (1 to 10),
// and the voice's signature effect, which it takes whatever its gates drew.
struct SpokenChoice {
    double noteHz = 0.0;
    int32_t presetNumber = 0;
    Effect signature = Effect::None;
};

// synthesizeSegment with the note and preset given: draws the change point and then runs the
// effect chain exactly as synthesizeSegment does.
SegmentReport synthesizeSpokenSegment(int32_t n, const SpokenChoice& choice,
                                      const GeneratorSettings& settings, FormantState& formants,
                                      SegmentBuffer& segment, RandomSource& random,
                                      MathPath path = chosenMathPath());

// A segment whose draws are all made: everything its sound depends on, before any sample is
// computed. Rendering draws nothing, so segments can be drawn in their order and rendered later,
// side by side.
struct DrawnSegment {
    int32_t n = 0; // the segment has n + 1 samples
    double noteHz = 0.0;
    FormantState formants;                       // at the segment's start; rendering glides them
    EffectChainParameters chain;                 // what the chain drew
    MathPath path = MathPath::Scalar;            // ahead of the filter: the path the chain allows
    MathPath pathAfterFilter = MathPath::Scalar; // the path given: nothing after it magnifies

    [[nodiscard]] SegmentReport report() const;
};

// The draws of synthesizeSegment, in the same order.
[[nodiscard]] DrawnSegment drawSegment(int32_t n, const GeneratorSettings& settings,
                                       RandomSource& random, MathPath path = chosenMathPath());

// The draws of synthesizeSpokenSegment, in the same order.
[[nodiscard]] DrawnSegment drawSpokenSegment(int32_t n, const SpokenChoice& choice,
                                             const GeneratorSettings& settings,
                                             RandomSource& random,
                                             MathPath path = chosenMathPath());

// A drawn segment and the samples it is rendered into (n + 1 of them).
struct SegmentJob {
    std::span<double> samples;
    DrawnSegment* drawn = nullptr;
};

// Renders drawn segments in two parts around their Filter, so that the caller can filter several
// at once in between (applyFilters): renderUpToFilter makes each job's voice, in groups of up to
// groupSize side by side (see renderVoices), and runs its chain up to its Filter;
// finishAfterFilter runs the rest of one segment's chain. The samples are those of the segment
// rendered alone.
void renderUpToFilter(std::span<const SegmentJob> jobs, WaveTables& tables, size_t groupSize);
void finishAfterFilter(std::span<double> samples, const DrawnSegment& drawn, WaveTables& tables);

} // namespace yammle
