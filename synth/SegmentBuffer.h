// The one voice segment being built: samples 0 to segmentLastIndex inclusive.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace yammle {

struct SegmentBuffer {
    std::vector<double> samples = std::vector<double>(1, 0.0);
    int32_t segmentLastIndex = 0;

    // The segment's samples, indices 0 to segmentLastIndex.
    [[nodiscard]] std::span<double> segment() {
        return {samples.data(), static_cast<size_t>(segmentLastIndex) + 1};
    }
};

} // namespace yammle
