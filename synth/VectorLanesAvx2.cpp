// SLEEF's four-lane AVX2 functions over a block of doubles. This file alone is compiled for
// AVX2 and FMA, and holds nothing that other files share, so no AVX2 code can reach a processor
// without it; it is only called after the processor has been checked.
#include "synth/VectorLanes.h"

#include <immintrin.h>

namespace yammle {

void applyFourLanes(double* values, size_t count, void* functionOfFour) {
    using FunctionOfFour = __m256d (*)(__m256d);
    const auto function = reinterpret_cast<FunctionOfFour>(functionOfFour);
    constexpr size_t LANES = 4;
    size_t i = 0;
    for (; i + LANES <= count; i += LANES) {
        _mm256_storeu_pd(values + i, function(_mm256_loadu_pd(values + i)));
    }
    if (i < count) {
        double rest[LANES] = {0.0, 0.0, 0.0, 0.0};
        for (size_t k = 0; i + k < count; ++k) {
            rest[k] = values[i + k];
        }
        _mm256_storeu_pd(rest, function(_mm256_loadu_pd(rest)));
        for (size_t k = 0; i + k < count; ++k) {
            values[i + k] = rest[k];
        }
    }
}

} // namespace yammle
