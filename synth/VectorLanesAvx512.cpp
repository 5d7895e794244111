// SLEEF's eight-lane AVX-512 functions over a block of doubles. This file alone is compiled for
// AVX-512F, and holds nothing that other files share, so no AVX-512 code can reach a processor
// without it; it is only called after the processor has been checked.
#include "synth/VectorLanes.h"

#include <immintrin.h>

namespace yammle {

void applyEightLanes(double* values, size_t count, void* functionOfEight) {
    using FunctionOfEight = __m512d (*)(__m512d);
    const auto function = reinterpret_cast<FunctionOfEight>(functionOfEight);
    constexpr size_t LANES = 8;
    size_t i = 0;
    for (; i + LANES <= count; i += LANES) {
        _mm512_storeu_pd(values + i, function(_mm512_loadu_pd(values + i)));
    }
    if (i < count) {
        // The rest through a masked load and store: lanes past the end read as 0.
        const auto mask = static_cast<__mmask8>((1u << (count - i)) - 1u);
        _mm512_mask_storeu_pd(values + i, mask, function(_mm512_maskz_loadu_pd(mask, values + i)));
    }
}

} // namespace yammle
