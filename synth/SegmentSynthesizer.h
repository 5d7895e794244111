// Segment synthesis: one segment length in, one finished voice segment in the SegmentBuffer.
#pragma once

#include "core/GeneratorSettings.h"
#include "core/RandomSource.h"
#include "synth/FormantState.h"
#include "synth/SegmentBuffer.h"
#include "synth/SegmentReport.h"
#include "synth/VectorMath.h"

#include <cstdint>

namespace yammle {

// Builds a segment of n + 1 samples (n >= 2): note choice, warped-sine source, three formant
// resonators with glide, the randomly gated effect chain, normalisation and envelope.
// Returns what was chosen; the result plays no part in the sound. path says how the sines and
// exponentials are evaluated, except in segments whose Filter would magnify the paths'
// differences (a low-pass, or a resonant band-pass), which take the scalar path; it changes no
// draw and no boundary.
SegmentReport synthesizeSegment(int32_t n, const GeneratorSettings& settings,
                                FormantState& formants, SegmentBuffer& segment,
                                RandomSource& random, MathPath path = chosenMathPath());

// The first half of synthesizeSegment: draws the note and the vowel preset and fills the
// segment with the source wave through the three gliding resonators, before any effect,
// normalisation or envelope. Returns the note in Hz.
double synthesizeVoice(int32_t n, const GeneratorSettings& settings, FormantState& formants,
                       SegmentBuffer& segment, RandomSource& random,
                       MathPath path = chosenMathPath());

// What a spoken syllable fixes instead of drawing it: the note and the vowel preset (1 to 10).
struct SpokenChoice {
    double noteHz = 0.0;
    int32_t presetNumber = 0;
};

// synthesizeSegment with the note and preset given: draws the change point and then runs the
// effect chain exactly as synthesizeSegment does.
SegmentReport synthesizeSpokenSegment(int32_t n, const SpokenChoice& choice,
                                      const GeneratorSettings& settings, FormantState& formants,
                                      SegmentBuffer& segment, RandomSource& random,
                                      MathPath path = chosenMathPath());

} // namespace yammle
