// Arithmetic shared by the files compiled for AVX-512F, and included by those alone: its
// functions have internal linkage, so each such file has its own copy and none can reach a file
// built for other processors.
#pragma once

#include "synth/Lanes.h"

#include <immintrin.h>

namespace yammle {

namespace {
constexpr size_t LANES = 8;

inline __mmask8 tailMask(size_t remaining) {
    return static_cast<__mmask8>((1u << remaining) - 1u);
}

// q = a·y corrected once by the remainder r = a − b·q; lanes outside the bounds are divided.
inline __m512d quotients(__m512d a, __m512d b, __m512d y) {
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

} // namespace yammle
