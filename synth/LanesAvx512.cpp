// The eight-lane (AVX-512F) loops over blocks of values. Like every file compiled for AVX-512F,
// it holds nothing that other files share (not even a standard template, whose copy the linker
// might pick for every file), so no AVX-512 code can reach a processor without it; it is only
// called after the processor has been checked.
#include "synth/Lanes.h"
#include "synth/LanesAvx512Arithmetic.h"

namespace yammle {

namespace {
// max(|a|, largest) per lane. With a NaN in a, max gives largest: NaNs are passed over. (The
// masked form, with every lane set, keeps GCC from warning about the unmasked form's undefined
// pass-through register.)
__m512d largerMagnitude(__m512d a, __m512d largest) {
    return _mm512_mask_max_pd(largest, 0xFF, _mm512_abs_pd(a), largest);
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
    // Four running maxima, so that each comparison need not wait for the one before; the maximum
    // is the same in whatever order the values are taken.
    __m512d running[4] = {_mm512_setzero_pd(), _mm512_setzero_pd(), _mm512_setzero_pd(),
                          _mm512_setzero_pd()};
    size_t i = 0;
    for (; i + 4 * LANES <= count; i += 4 * LANES) {
        for (size_t k = 0; k < 4; ++k) {
            running[k] = largerMagnitude(_mm512_loadu_pd(values + i + k * LANES), running[k]);
        }
    }
    __m512d largest = largerMagnitude(running[0], running[1]);
    largest = largerMagnitude(running[2], largest);
    largest = largerMagnitude(running[3], largest);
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
