// The four-lane (AVX2 and FMA) kernels of BlockArithmetic. This file alone is compiled for AVX2
// and FMA and is only called after the processor has been checked.
#include "synth/BlockArithmeticLanes.h"

#include <algorithm>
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
// filler.
__m256d loadRest(const double* values, size_t count, double filler) {
    double rest[LANES] = {filler, filler, filler, filler};
    std::copy(values, values + count, rest);
    return _mm256_loadu_pd(rest);
}
} // namespace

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
    double lanes[LANES];
    _mm256_storeu_pd(lanes, largest);
    return std::max(std::max(lanes[0], lanes[1]), std::max(lanes[2], lanes[3]));
}

void divideAllFourLanes(double* values, size_t count, double divisor) {
    const __m256d b = _mm256_set1_pd(divisor);
    const __m256d y = _mm256_set1_pd(1.0 / divisor);
    size_t i = 0;
    for (; i + LANES <= count; i += LANES) {
        _mm256_storeu_pd(values + i, quotients(_mm256_loadu_pd(values + i), b, y));
    }
    if (i < count) {
        double rest[LANES];
        _mm256_storeu_pd(rest, quotients(loadRest(values + i, count - i, 1.0), b, y));
        std::copy(rest, rest + (count - i), values + i);
    }
}

} // namespace yammle
