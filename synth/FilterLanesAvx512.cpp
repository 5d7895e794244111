// The Filter of up to eight runs side by side in AVX-512F lanes. Like every file compiled for
// AVX-512F, it holds nothing that other files share, and is only called after the processor has
// been checked.
#include "synth/Lanes.h"
#include "synth/LanesAvx512Arithmetic.h"

namespace yammle {

void applyFiltersEightLanes(const FilterInLane* filters, size_t filterCount) {
    double fs[LANES] = {};
    double feedbacks[LANES] = {};
    size_t counts[LANES] = {};
    __mmask8 lowPass = 0;
    size_t longest = 0;
    // Lanes past their run read 0.
    LaneRuns runs(0.0);
    for (size_t lane = 0; lane < filterCount; ++lane) {
        const FilterInLane& filter = filters[lane];
        runs.add(filter.samples, filter.samples, filter.count);
        fs[lane] = filter.f;
        feedbacks[lane] = filter.feedback;
        counts[lane] = filter.count;
        lowPass = static_cast<__mmask8>(lowPass | (filter.lowPass ? 1u << lane : 0u));
        longest = filter.count > longest ? filter.count : longest;
    }
    const __m512d f = _mm512_loadu_pd(fs);
    const __m512d feedback = _mm512_loadu_pd(feedbacks);
    __m512d state1 = _mm512_setzero_pd();
    __m512d state2 = _mm512_setzero_pd();
    alignas(64) LaneBlock block;
    for (size_t start = 0; start < longest; start += LANE_BLOCK) {
        // A lane whose run has ended starts the block at rest, so that its states, fed 0, stay 0
        // rather than decaying into slow subnormal numbers.
        __mmask8 running = 0;
        for (size_t lane = 0; lane < LANES; ++lane) {
            running = static_cast<__mmask8>(running | (counts[lane] > start ? 1u << lane : 0u));
        }
        state1 = _mm512_maskz_mov_pd(running, state1);
        state2 = _mm512_maskz_mov_pd(running, state2);
        const size_t length = longest - start < LANE_BLOCK ? longest - start : LANE_BLOCK;
        runs.fill(start, length, block);
        for (size_t j = 0; j < length; ++j) {
            const __m512d x = _mm512_load_pd(block[j]);
            const __m512d inputMinusState1 = _mm512_sub_pd(x, state1);
            const __m512d band = _mm512_sub_pd(state1, state2);
            state1 = _mm512_add_pd(
                state1,
                _mm512_mul_pd(f, _mm512_add_pd(inputMinusState1, _mm512_mul_pd(feedback, band))));
            state2 = _mm512_add_pd(state2, _mm512_mul_pd(f, _mm512_sub_pd(state1, state2)));
            // The band output is taken from the states before this sample's update.
            _mm512_store_pd(block[j], _mm512_mask_blend_pd(lowPass, band, state2));
        }
        runs.empty(start, length, block);
    }
}

} // namespace yammle
