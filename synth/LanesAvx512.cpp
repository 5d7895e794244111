// The eight-lane (AVX-512F) loops. This file alone is compiled for AVX-512F, and holds nothing
// that other files share (not even a standard template, whose copy the linker might pick for
// every file), so no AVX-512 code can reach a processor without it; it is only called after the
// processor has been checked.
#include "synth/Lanes.h"

#include <immintrin.h>

namespace yammle {

namespace {
constexpr size_t LANES = 8;

__mmask8 tailMask(size_t remaining) {
    return static_cast<__mmask8>((1u << remaining) - 1u);
}

// max(|a|, largest) per lane. With a NaN in a, max gives largest: NaNs are passed over. (The
// masked form, with every lane set, keeps GCC from warning about the unmasked form's undefined
// pass-through register.)
__m512d largerMagnitude(__m512d a, __m512d largest) {
    return _mm512_mask_max_pd(largest, 0xFF, _mm512_abs_pd(a), largest);
}

// q = a·y corrected once by the remainder r = a − b·q; lanes outside the bounds are divided.
__m512d quotients(__m512d a, __m512d b, __m512d y) {
    const __m512d q = _mm512_mul_pd(a, y);
    const __m512d r = _mm512_fnmadd_pd(b, q, a);
    const __m512d corrected = _mm512_fmadd_pd(r, y, q);
    const __m512d magnitude = _mm512_abs_pd(a);
    const __mmask8 inBounds =
        _mm512_cmp_pd_mask(magnitude, _mm512_set1_pd(SMALLEST_LANE_DIVIDEND), _CMP_GE_OQ) &
        _mm512_cmp_pd_mask(magnitude, _mm512_set1_pd(LARGEST_LANE_DIVIDEND), _CMP_LE_OQ);
    const auto outside = static_cast<__mmask8>(~inBounds);
    return outside == 0 ? corrected : _mm512_mask_div_pd(corrected, outside, a, b);
}
} // namespace

void applyEightLanes(double* values, size_t count, void* functionOfEight) {
    using FunctionOfEight = __m512d (*)(__m512d);
    const auto function = reinterpret_cast<FunctionOfEight>(functionOfEight);
    size_t i = 0;
    for (; i + LANES <= count; i += LANES) {
        _mm512_storeu_pd(values + i, function(_mm512_loadu_pd(values + i)));
    }
    if (i < count) {
        // The rest through a masked load and store: lanes past the end read as 0.
        const __mmask8 mask = tailMask(count - i);
        _mm512_mask_storeu_pd(values + i, mask, function(_mm512_maskz_loadu_pd(mask, values + i)));
    }
}

double largestMagnitudeEightLanes(const double* values, size_t count) {
    __m512d largest = _mm512_setzero_pd();
    size_t i = 0;
    for (; i + LANES <= count; i += LANES) {
        largest = largerMagnitude(_mm512_loadu_pd(values + i), largest);
    }
    if (i < count) {
        largest = largerMagnitude(_mm512_maskz_loadu_pd(tailMask(count - i), values + i), largest);
    }
    double lanes[LANES];
    _mm512_storeu_pd(lanes, largest);
    double result = lanes[0];
    for (size_t k = 1; k < LANES; ++k) {
        result = lanes[k] > result ? lanes[k] : result;
    }
    return result;
}

void divideAllEightLanes(double* values, size_t count, double divisor) {
    const __m512d b = _mm512_set1_pd(divisor);
    const __m512d y = _mm512_set1_pd(1.0 / divisor);
    size_t i = 0;
    for (; i + LANES <= count; i += LANES) {
        _mm512_storeu_pd(values + i, quotients(_mm512_loadu_pd(values + i), b, y));
    }
    if (i < count) {
        const __mmask8 mask = tailMask(count - i);
        // Lanes past the end read as 1, which the lanes handle without a division.
        const __m512d rest = _mm512_mask_loadu_pd(_mm512_set1_pd(1.0), mask, values + i);
        _mm512_mask_storeu_pd(values + i, mask, quotients(rest, b, y));
    }
}

} // namespace yammle
