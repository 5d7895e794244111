// The clock of a line read in blips.
#include "sequence/BlipTiming.h"

#include "core/Constants.h"
#include "sequence/MouthCues.h"

#include <algorithm>
#include <cmath>

namespace yammle {

int32_t blipSlotSamples(const LineUnit& unit, const LineSettings& line) {
    const double rate =
        std::clamp(unit.style.charactersPerSecond.value_or(line.blipsPerSecond * unit.style.speed),
                   BLIP_RATE_LOW, BLIP_RATE_HIGH);
    return static_cast<int32_t>(std::lround(SAMPLE_RATE / rate));
}

BlipSound blipSound(int32_t slotFirstSample, int32_t slotSamples) {
    // The next slot's first step lies at least steps(slot) - 1 steps after this one's, so a
    // blip that long leaves a silent step before the next.
    const int32_t steps = std::max<int32_t>(
        1, std::min({slotSamples / CUE_STEP_SAMPLES - 1,
                     static_cast<int32_t>(slotSamples * BLIP_SOUND_SHARE) / CUE_STEP_SAMPLES,
                     BLIP_STEPS_MAX}));
    const int32_t firstStep =
        (slotFirstSample + CUE_STEP_SAMPLES - 1) / CUE_STEP_SAMPLES * CUE_STEP_SAMPLES;
    return {firstStep - slotFirstSample, steps * CUE_STEP_SAMPLES};
}

} // namespace yammle
