// A segment's voice: the source wave at its note through the three gliding formant resonators,
// before any effect; one voice at a time, or several side by side in lanes.
#pragma once

#include "synth/FormantState.h"
#include "synth/LanePolicy.h"
#include "synth/VectorMath.h"
#include "synth/WaveTables.h"

#include <cstddef>
#include <span>

namespace yammle {

// Fills samples (already sized) with the source wave at noteHz through the three resonators,
// gliding as formants say; formants end as the glide leaves them. path says how the source
// wave's sines are evaluated.
void renderVoice(std::span<double> samples, double noteHz, FormantState& formants,
                 WaveTables& tables, MathPath path);

// renderVoice's arguments for one voice among several.
struct VoiceJob {
    std::span<double> samples;
    double noteHz = 0.0;
    FormantState* formants = nullptr;
    MathPath path = MathPath::Scalar;
};

// The workspace values renderVoices takes from the wave tables for voices of at most
// longestSamples samples.
[[nodiscard]] size_t voiceWorkspaceValues(size_t longestSamples);

// The fastest groupSize for renderVoices over up to voiceLanes() voices whose samples total
// totalSamples, the longest of them longestSamples: voiceLanes() where the lanes pay (lanesPay),
// otherwise 1.
[[nodiscard]] size_t fastestGroupSize(size_t totalSamples, size_t longestSamples);

// renderVoice for each job, the same samples to the bit: longest first, in groups of up to
// groupSize voices side by side in the lanes (groupSize at most vectorLanes(); 1 renders one at
// a time). The jobs' samples do not overlap. Sorts jobs, longest first; allocates nothing once
// the tables hold room for the longest (WaveTables::reserve).
void renderVoices(std::span<VoiceJob> jobs, WaveTables& tables, size_t groupSize);

} // namespace yammle
