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
// Turns eight rows of eight values about their diagonal: rows[k][l] becomes rows[l][k]. (The
// masked forms, with every lane set, keep GCC from warning about the unmasked forms' undefined
// pass-through register.)
[[gnu::always_inline]] inline void transpose(__m512d (&rows)[LANES]) {
    __m512d pairs[LANES];
    for (size_t k = 0; k < LANES; k += 2) {
        pairs[k] = _mm512_mask_unpacklo_pd(rows[k], 0xFF, rows[k], rows[k + 1]);
        pairs[k + 1] = _mm512_mask_unpackhi_pd(rows[k], 0xFF, rows[k], rows[k + 1]);
    }
    __m512d quads[LANES];
    for (size_t k = 0; k < LANES; k += 4) {
        quads[k] = _mm512_mask_shuffle_f64x2(pairs[k], 0xFF, pairs[k], pairs[k + 2], 0x88);
        quads[k + 1] =
            _mm512_mask_shuffle_f64x2(pairs[k + 1], 0xFF, pairs[k + 1], pairs[k + 3], 0x88);
        quads[k + 2] = _mm512_mask_shuffle_f64x2(pairs[k], 0xFF, pairs[k], pairs[k + 2], 0xdd);
        quads[k + 3] =
            _mm512_mask_shuffle_f64x2(pairs[k + 1], 0xFF, pairs[k + 1], pairs[k + 3], 0xdd);
    }
    for (size_t k = 0; k < LANES / 2; ++k) {
        rows[k] = _mm512_mask_shuffle_f64x2(quads[k], 0xFF, quads[k], quads[k + 4], 0x88);
        rows[k + 4] = _mm512_mask_shuffle_f64x2(quads[k], 0xFF, quads[k], quads[k + 4], 0xdd);
    }
}

// Steps whose samples are turned at a time from a row for each run to a row for each step.
constexpr size_t LANE_BLOCK = 64;
using LaneBlock = double[LANE_BLOCK][LANES];

// The lanes of a row of LANES samples from start that lie within a run of count samples.
inline __mmask8 rowMask(size_t count, size_t start) {
    const size_t within = count > start ? count - start : 0;
    return within >= LANES ? static_cast<__mmask8>(0xFF) : tailMask(within);
}

// Up to eight runs of samples worked on side by side, one in each lane, a block of steps at a
// time: each run is read from its input and written to its output (which may be the input). Past
// a run's end, and in the lanes without a run, the lanes read idle. Masked loads and stores leave
// the memory past a run's end untouched.
class LaneRuns {
  public:
    explicit LaneRuns(double idle) : idle_(_mm512_set1_pd(idle)) {}

    void add(const double* input, double* output, size_t count) {
        inputs_[size_] = input;
        outputs_[size_] = output;
        counts_[size_] = count;
        ++size_;
    }

    // Copies samples start to start + length − 1 of each run into block, a row for each step.
    void fill(size_t start, size_t length, LaneBlock& block) const {
        for (size_t j = 0; j < length; j += LANES) {
            __m512d rows[LANES];
            for (size_t lane = 0; lane < LANES; ++lane) {
                rows[lane] = lane < size_
                                 ? _mm512_mask_loadu_pd(idle_, rowMask(counts_[lane], start + j),
                                                        inputs_[lane] + start + j)
                                 : idle_;
            }
            transpose(rows);
            for (size_t k = 0; k < LANES; ++k) {
                _mm512_store_pd(block[j + k], rows[k]);
            }
        }
    }

    // The way back: each run's samples from block, as far as the run goes.
    void empty(size_t start, size_t length, const LaneBlock& block) const {
        for (size_t j = 0; j < length; j += LANES) {
            __m512d rows[LANES];
            for (size_t k = 0; k < LANES; ++k) {
                rows[k] = _mm512_load_pd(block[j + k]);
            }
            transpose(rows);
            for (size_t lane = 0; lane < size_; ++lane) {
                _mm512_mask_storeu_pd(outputs_[lane] + start + j, rowMask(counts_[lane], start + j),
                                      rows[lane]);
            }
        }
    }

  private:
    __m512d idle_;
    const double* inputs_[LANES] = {};
    double* outputs_[LANES] = {};
    size_t counts_[LANES] = {};
    size_t size_ = 0;
};
} // namespace

} // namespace yammle
