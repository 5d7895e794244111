// Runs of samples worked on side by side, one run in each lane of a vector, a block of steps at
// a time: the runs are turned from a row for each run to a row for each step and back. Included
// by the kernels' files once per target.
#if defined(YAMMLE_SYNTH_LANE_RUNS_INL_H) == defined(HWY_TARGET_TOGGLE)
#ifdef YAMMLE_SYNTH_LANE_RUNS_INL_H
#undef YAMMLE_SYNTH_LANE_RUNS_INL_H
#else
#define YAMMLE_SYNTH_LANE_RUNS_INL_H
#endif

#include "synth/PartialVectors-inl.h"

#include <algorithm>
#include <cstddef>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace yammle::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Turns N rows of N values about their diagonal (N = the lanes of d: 1, 2, 4 or 8): rows[k][l]
// becomes rows[l][k]. Pairs of values, then of 128-bit blocks, then of halves change places.
template <class D>
HWY_INLINE void transpose([[maybe_unused]] D d, [[maybe_unused]] hn::Vec<D>* rows) {
    // The one-lane target (the baseline processor's) has nothing to turn, nor the operations.
#if HWY_TARGET != HWY_SCALAR
    constexpr size_t N = hn::MaxLanes(D());
    if constexpr (N >= 2) {
        for (size_t k = 0; k < N; k += 2) {
            const hn::Vec<D> lower = hn::InterleaveLower(d, rows[k], rows[k + 1]);
            rows[k + 1] = hn::InterleaveUpper(d, rows[k], rows[k + 1]);
            rows[k] = lower;
        }
    }
    if constexpr (N >= 4) {
        for (size_t k = 0; k < N; ++k) {
            if (k % 4 >= 2) {
                continue;
            }
            const hn::Vec<D> even = hn::OddEvenBlocks(hn::SwapAdjacentBlocks(rows[k + 2]), rows[k]);
            rows[k + 2] = hn::OddEvenBlocks(rows[k + 2], hn::SwapAdjacentBlocks(rows[k]));
            rows[k] = even;
        }
    }
    if constexpr (N >= 8) {
        for (size_t k = 0; k < 4; ++k) {
            const hn::Vec<D> lower = hn::ConcatLowerLower(d, rows[k + 4], rows[k]);
            rows[k + 4] = hn::ConcatUpperUpper(d, rows[k + 4], rows[k]);
            rows[k] = lower;
        }
    }
#endif
}

// Up to N runs of samples side by side: each run is read from its input and written to its
// output (which may be the input), a step at a time. Past a run's end, and in the lanes without a
// run, the lanes read idle; nothing past a run's end is read or written.
template <class D> class LaneRuns {
  public:
    static constexpr size_t N = hn::MaxLanes(D());

    explicit LaneRuns(double idle) : idle_(idle) {}

    void add(const double* input, double* output, size_t count) {
        inputs_[size_] = input;
        outputs_[size_] = output;
        counts_[size_] = count;
        ++size_;
    }

    // Calls step(i, input) for every step i up to the longest run's end, input holding sample i of
    // each run (idle past its end), and writes the vector step returns back to the runs. The
    // runs are turned BLOCK steps at a time (a multiple of N) into rows in memory. A step that
    // waits on the one before wants blocks of N, whose turning overlaps the steps; a step of
    // much work of its own wants long blocks, whose loop runs the steps back to back.
    template <size_t BLOCK, class Step> HWY_INLINE void forEachStep(Step&& step) const {
        const D d;
        if constexpr (N == 1) {
            for (size_t i = 0; i < counts_[0]; ++i) {
                hn::StoreU(step(i, hn::LoadU(d, inputs_[0] + i)), d, outputs_[0] + i);
            }
        } else {
            static_assert(BLOCK % N == 0);
            const size_t longest = *std::max_element(counts_, counts_ + N);
            alignas(64) double block[BLOCK][N];
            for (size_t start = 0; start < longest; start += BLOCK) {
                const size_t length = std::min(longest - start, BLOCK);
                for (size_t j = 0; j < length; j += N) {
                    turnIn(d, start + j, block + j);
                }
                for (size_t j = 0; j < length; ++j) {
                    hn::Store(step(start + j, hn::Load(d, block[j])), d, block[j]);
                }
                for (size_t j = 0; j < length; j += N) {
                    turnOut(d, start + j, block + j);
                }
            }
        }
    }

  private:
    // Samples first to first + N − 1 of each run into rows, a row for each step.
    HWY_INLINE void turnIn(D d, size_t first, double (*rows)[N]) const {
        hn::Vec<D> vectors[N];
        for (size_t lane = 0; lane < N; ++lane) {
            vectors[lane] = loadRow(d, lane, first);
        }
        transpose(d, vectors);
        for (size_t k = 0; k < N; ++k) {
            hn::Store(vectors[k], d, rows[k]);
        }
    }

    // The way back: each run's samples from rows, as far as the run goes.
    HWY_INLINE void turnOut(D d, size_t first, const double (*rows)[N]) const {
        hn::Vec<D> vectors[N];
        for (size_t k = 0; k < N; ++k) {
            vectors[k] = hn::Load(d, rows[k]);
        }
        transpose(d, vectors);
        for (size_t lane = 0; lane < size_; ++lane) {
            storeRow(d, lane, first, vectors[lane]);
        }
    }

    // The samples of a run from first on within it, idle past its end.
    [[nodiscard]] size_t within(size_t lane, size_t first) const {
        return counts_[lane] > first ? std::min(counts_[lane] - first, N) : 0;
    }

    hn::Vec<D> loadRow(D d, size_t lane, size_t first) const {
        const size_t count = lane < size_ ? within(lane, first) : 0;
        return count > 0 ? loadFirst(d, inputs_[lane] + first, count, idle_) : hn::Set(d, idle_);
    }

    void storeRow(D d, size_t lane, size_t first, hn::Vec<D> values) const {
        const size_t count = within(lane, first);
        if (count > 0) {
            storeFirst(d, values, outputs_[lane] + first, count);
        }
    }

    double idle_;
    const double* inputs_[N] = {};
    double* outputs_[N] = {};
    size_t counts_[N] = {};
    size_t size_ = 0;
};

} // namespace yammle::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif
