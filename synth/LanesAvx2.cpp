// The four-lane (AVX2 and FMA) loops. This file alone is compiled for AVX2 and FMA, and holds
// nothing that other files share (not even a standard template, whose copy the linker might pick
// for every file), so no AVX2 code can reach a processor without it; it is only called after the
// processor has been checked.
#include "synth/Lanes.h"

#include <immintrin.h>

namespace yammle {

namespace {
constexpr size_t LANES = 4;

__m256d magnitudes(__m256d a) {
    return _mm256_andnot_pd(_mm256_set1_pd(-0.0), a);
}

// q = a·y corrected once by the remainder r = a − b·q; lanes outside the bounds are divided.
__m256d quotients(__m256d a, __m256d b, __m256d y) {
    const __m256d q = _mm256_mul_pd(a, y);
    const __m256d r = _mm256_fnmadd_pd(b, q, a);
    const __m256d corrected = _mm256_fmadd_pd(r, y, q);
    const __m256d magnitude = magnitudes(a);
    const __m256d inBounds =
        _mm256_and_pd(_mm256_cmp_pd(magnitude, _mm256_set1_pd(SMALLEST_LANE_DIVIDEND), _CMP_GE_OQ),
                      _mm256_cmp_pd(magnitude, _mm256_set1_pd(LARGEST_LANE_DIVIDEND), _CMP_LE_OQ));
    if (_mm256_movemask_pd(inBounds) == 0xF) {
        return corrected;
    }
    return _mm256_blendv_pd(_mm256_div_pd(a, b), corrected, inBounds);
}

// Copies the last count (below LANES) values into a register, the lanes past them filled with
// filler, and back.
__m256d loadRest(const double* values, size_t count, double filler) {
    double rest[LANES] = {filler, filler, filler, filler};
    for (size_t k = 0; k < count; ++k) {
        rest[k] = values[k];
    }
    return _mm256_loadu_pd(rest);
}
void storeRest(double* values, size_t count, __m256d lanes) {
    double rest[LANES];
    _mm256_storeu_pd(rest, lanes);
    for (size_t k = 0; k < count; ++k) {
        values[k] = rest[k];
    }
}
} // namespace

void applyFourLanes(double* values, size_t count, void* functionOfFour) {
    using FunctionOfFour = __m256d (*)(__m256d);
    const auto function = reinterpret_cast<FunctionOfFour>(functionOfFour);
    size_t i = 0;
    for (; i + LANES <= count; i += LANES) {
        _mm256_storeu_pd(values + i, function(_mm256_loadu_pd(values + i)));
    }
    if (i < count) {
        storeRest(values + i, count - i, function(loadRest(values + i, count - i, 0.0)));
    }
}

double largestMagnitudeFourLanes(const double* values, size_t count) {
    __m256d largest = _mm256_setzero_pd();
    size_t i = 0;
    // With a NaN in the first operand, max gives the second: NaNs are passed over.
    for (; i + LANES <= count; i += LANES) {
        largest = _mm256_max_pd(magnitudes(_mm256_loadu_pd(values + i)), largest);
    }
    if (i < count) {
        largest = _mm256_max_pd(magnitudes(loadRest(values + i, count - i, 0.0)), largest);
    }
    // The larger half, then the larger of the two left.
    const __m128d half =
        _mm_max_pd(_mm256_castpd256_pd128(largest), _mm256_extractf128_pd(largest, 1));
    return _mm_cvtsd_f64(_mm_max_sd(half, _mm_unpackhi_pd(half, half)));
}

void divideAllFourLanes(double* values, size_t count, double divisor) {
    const __m256d b = _mm256_set1_pd(divisor);
    const __m256d y = _mm256_set1_pd(1.0 / divisor);
    size_t i = 0;
    for (; i + LANES <= count; i += LANES) {
        _mm256_storeu_pd(values + i, quotients(_mm256_loadu_pd(values + i), b, y));
    }
    if (i < count) {
        storeRest(values + i, count - i, quotients(loadRest(values + i, count - i, 1.0), b, y));
    }
}

} // namespace yammle
