// Limiting samples to the range a sound device or an integer sample format can hold.
#include "audio/UnitClipping.h"

#include <algorithm>

namespace yammle {

int64_t clipToUnitRange(std::span<double> samples) {
    int64_t clipped = 0;
    for (double& sample : samples) {
        clipped += sample > 1.0 || sample < -1.0 ? 1 : 0;
        sample = std::clamp(sample, -1.0, 1.0);
    }
    return clipped;
}

} // namespace yammle
