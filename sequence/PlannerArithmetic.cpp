// The planner's arithmetic: segment count, minimum segment length and the 5 % shortening.
#include "sequence/PlannerArithmetic.h"

#include <cmath>

namespace yammle {

int32_t segmentCountFor(int32_t totalSamples, int32_t segmentCountSetting) {
    const auto count =
        static_cast<int32_t>((totalSamples / 1000.0 / 3.0) * (segmentCountSetting / 100.0));
    return count == 0 ? 1 : count;
}

int32_t minSegmentSamplesFor(int32_t totalSamples, int32_t segmentCount,
                             int32_t minSegmentPercent) {
    return static_cast<int32_t>((minSegmentPercent / 100.0) *
                                (static_cast<double>(totalSamples) / segmentCount));
}

int32_t shortenedTotalSamples(int32_t totalSamples) {
    const double product = totalSamples * SHORTENING_FACTOR;
    // Rounded by hand so that the result does not depend on the floating-point rounding mode.
    const double below = std::floor(product);
    const double fraction = product - below;
    const bool belowIsEven = std::fmod(below, 2.0) == 0.0;
    const bool roundUp = fraction > 0.5 || (fraction == 0.5 && !belowIsEven);
    return static_cast<int32_t>(roundUp ? below + 1.0 : below);
}

} // namespace yammle
