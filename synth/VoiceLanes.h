// The voice's sample loop: the source wave through the three formant resonators and their mix,
// for one voice or several side by side, one voice in each lane.
#pragma once

#include <cstddef>
#include <cstdint>

namespace yammle {

// One voice: count values of its source wave are read from source and the three resonators' mix
// is written to samples (which may be source itself). coefficients holds nine values for each of
// runCount runs (A, B and C of the first, second and third resonator); run j applies from sample
// j·runLength, the last one to the end. gainPercent is each resonator's gain.
struct VoiceInLane {
    const double* source = nullptr;
    double* samples = nullptr;
    size_t count = 0;
    const double* coefficients = nullptr;
    size_t runCount = 0;
    size_t runLength = 0;
    int32_t gainPercent[3] = {};
};

// A, B and C of each of the three resonators.
inline constexpr size_t COEFFICIENTS_PER_RUN = 9;

// Renders the voices side by side: the input source·0.5·gain/100 of each resonator,
// y = A·x + B·y[i − 1] + C·y[i − 2], and the mix (y1 − y2 + y3)/3. At most vectorLanes() voices
// (one renders alone), all with the same runLength; their samples do not overlap. Every sample
// is the same to the bit whatever the voice's lane, its neighbours and the target.
void renderVoicesSideBySide(const VoiceInLane* voices, size_t voiceCount);

} // namespace yammle
