// Derivation of the chorus's delays from its millisecond and percent parameters.
#include "synth/ChorusDelays.h"

#include "core/Constants.h"

#include <cmath>

namespace yammle {

ChorusDelays deriveChorusDelays(double baseDelayMs, double depthPercent) {
    // std::round takes halves away from zero, which for these positive values is upwards.
    const double minDelay = std::round(baseDelayMs * SAMPLE_RATE / 1000);
    const double maxDelay = std::round(baseDelayMs * (1 + depthPercent / 100) * SAMPLE_RATE / 1000);
    const double centre = (minDelay + maxDelay) / 2;
    // std::nearbyint in the default rounding mode takes a half to the even neighbour.
    return {static_cast<int32_t>(minDelay), static_cast<int32_t>(maxDelay),
            static_cast<int32_t>(std::nearbyint(centre))};
}

} // namespace yammle
