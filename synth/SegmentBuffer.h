// The one voice segment being built, samples 0 to segmentLastIndex inclusive, and the wave
// tables that the segments built in it before have filled.
#pragma once

#include "synth/UninitializedOnResize.h"
#include "synth/WaveTables.h"

#include <cstdint>
#include <span>
#include <vector>

namespace yammle {

struct SegmentBuffer {
    // Synthesis writes every sample of a resized segment before anything reads it, so growing
    // the buffer does not zero-fill it first.
    std::vector<double, UninitializedOnResize<double>> samples =
        std::vector<double, UninitializedOnResize<double>>(1, 0.0);
    int32_t segmentLastIndex = 0;
    WaveTables tables;

    // The segment's samples, indices 0 to segmentLastIndex.
    [[nodiscard]] std::span<double> segment() {
        return {samples.data(), static_cast<size_t>(segmentLastIndex) + 1};
    }
};

} // namespace yammle
