// When runs of samples go faster side by side in eight lanes than one or two at a time.
#pragma once

#include <cstddef>

namespace yammle {

// A group runs in the lanes as long as its longest run, and a step of eight lanes costs about as
// much as four samples one at a time (a voice's resonators) or in pairs (filters): the lanes pay
// where the runs keep at least half of them busy.
[[nodiscard]] inline bool eightLanesPay(size_t totalSamples, size_t longestSamples) {
    return 2 * totalSamples >= 8 * longestSamples;
}

} // namespace yammle
