// When each character of a spoken line appears, for a typewriter.
#include "sequence/LineReveal.h"

namespace yammle {

std::vector<int32_t> revealSamples(const std::vector<SpokenUnit>& units, size_t textLength) {
    std::vector<int32_t> reveal(textLength, 0);
    for (const SpokenUnit& spoken : units) {
        const size_t first = spoken.unit.firstChar;
        const size_t count = spoken.unit.endChar - first;
        for (size_t k = 0; k < count; ++k) {
            reveal[first + k] =
                spoken.firstSample + static_cast<int32_t>(static_cast<int64_t>(k) * spoken.length /
                                                          static_cast<int64_t>(count));
        }
    }
    return reveal;
}

} // namespace yammle
