// The chorus's mix of eight samples at a time in AVX-512F lanes. Like every file compiled for
// AVX-512F, it holds nothing that other files share (it takes only constants from the decimal
// rounding), and is only called after the processor has been checked.
#include "synth/DecimalRounding.h"
#include "synth/Lanes.h"
#include "synth/LanesAvx512Arithmetic.h"

namespace yammle {

namespace {
// The masked forms, with every lane set, keep GCC from warning about the unmasked forms'
// undefined pass-through register.
__m512d truncated(__m512d a) {
    return _mm512_mask_roundscale_pd(a, 0xFF, a, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
}
__m512d lesser(__m512d a, __m512d b) {
    return _mm512_mask_min_pd(a, 0xFF, a, b);
}
__m512d greater(__m512d a, __m512d b) {
    return _mm512_mask_max_pd(a, 0xFF, a, b);
}
// Whole, non-negative values below 2^31 as indices.
__m256i indices(__m512d a) {
    return _mm512_mask_cvttpd_epi32(_mm256_setzero_si256(), 0xFF, a);
}
} // namespace

size_t chorusEightLanes(const ChorusMix& chorus, size_t from) {
    using namespace decimal_rounding;
    const __m512d zero = _mm512_setzero_pd();
    const __m512d one = _mm512_set1_pd(1.0);
    const __m512d half = _mm512_set1_pd(0.5);
    const __m512d delaySum = _mm512_set1_pd(chorus.minDelay + chorus.maxDelay);
    const __m512d delayRange = _mm512_set1_pd(chorus.maxDelay - chorus.minDelay);
    const __m512d wetLevel = _mm512_set1_pd(chorus.wetLevel);
    const __m512d halfEighthDecimal = _mm512_set1_pd(HALF_EIGHTH_DECIMAL);
    const __m512d hairFromHalf = _mm512_set1_pd(0.5 - TEN_DECIMAL_HAIR);
    const __m512d scale = _mm512_set1_pd(TEN_DECIMAL_SCALE);
    const __m512d unit = _mm512_set1_pd(1.0 / TEN_DECIMAL_SCALE);
    const __m512d laneOffsets = _mm512_set_pd(7, 6, 5, 4, 3, 2, 1, 0);
    const double* input = chorus.input;
    for (size_t i = from; i < chorus.count; i += LANES) {
        const __mmask8 active =
            i + LANES <= chorus.count ? static_cast<__mmask8>(0xFF) : tailMask(chorus.count - i);
        const __m512d sweep =
            _mm512_maskz_loadu_pd(active, chorus.sweeps + (i - chorus.sweepStart));
        // Between minDelay and maxDelay; the position is index − delay.
        const __m512d delay =
            _mm512_mul_pd(_mm512_add_pd(delaySum, _mm512_mul_pd(sweep, delayRange)), half);
        const __m512d index = _mm512_add_pd(_mm512_set1_pd(static_cast<double>(i)), laneOffsets);
        const __m512d position = _mm512_sub_pd(index, delay);

        // The position's whole part and fraction; whole at eight decimals, or read between two
        // samples by its ten decimals.
        const __m512d magnitude = _mm512_abs_pd(position);
        const __m512d whole = truncated(magnitude);
        const __m512d fraction = _mm512_sub_pd(magnitude, whole);
        const __mmask8 readWhole = _mm512_mask_cmp_pd_mask(
            active, lesser(fraction, _mm512_sub_pd(one, fraction)), halfEighthDecimal, _CMP_LT_OQ);
        const auto readBetween = static_cast<__mmask8>(active & ~readWhole);
        const __m512d scaled = _mm512_mul_pd(fraction, scale);
        const __m512d units = truncated(_mm512_add_pd(scaled, half));
        const __mmask8 nearHalf = _mm512_mask_cmp_pd_mask(
            readBetween, _mm512_abs_pd(_mm512_sub_pd(scaled, units)), hairFromHalf, _CMP_GT_OQ);
        if (nearHalf != 0) {
            return i;
        }
        // (Units that round up to a whole one leave the fraction within 5e-11 of 1, where the
        // position reads whole: no carry into the whole part is needed.)
        const __m512d weight = quotients(units, scale, unit);
        const __mmask8 negative = _mm512_cmp_pd_mask(position, zero, _CMP_LT_OQ);
        const __m512d wholePart = _mm512_mask_sub_pd(whole, negative, zero, whole);
        const __m256i first = indices(greater(wholePart, zero));
        const __m512d firstSample = _mm512_mask_i32gather_pd(zero, readBetween, first, input, 8);
        const __m512d secondSample = _mm512_mask_i32gather_pd(
            zero, readBetween, _mm256_add_epi32(first, _mm256_set1_epi32(1)), input, 8);
        const __m512d between =
            _mm512_add_pd(_mm512_mul_pd(firstSample, _mm512_sub_pd(one, weight)),
                          _mm512_mul_pd(secondSample, weight));
        // A whole position reads the sample at index − ⌊delay⌋ (the first, when that is negative).
        const __m256i atDelay = indices(greater(_mm512_sub_pd(index, truncated(delay)), zero));
        const __m512d delayed = _mm512_mask_i32gather_pd(between, readWhole, atDelay, input, 8);

        const __m512d direct = _mm512_maskz_loadu_pd(active, input + i);
        _mm512_mask_storeu_pd(
            chorus.output + i, active,
            _mm512_mul_pd(_mm512_add_pd(direct, _mm512_mul_pd(wetLevel, delayed)), half));
    }
    return chorus.count;
}

} // namespace yammle
