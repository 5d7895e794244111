// Vectors over the first values of an array that may end before a whole vector: loads that fill
// the lanes past its end and stores that write no further. Included by the kernels' files once
// per target.
#if defined(YAMMLE_SYNTH_PARTIAL_VECTORS_INL_H) == defined(HWY_TARGET_TOGGLE)
#ifdef YAMMLE_SYNTH_PARTIAL_VECTORS_INL_H
#undef YAMMLE_SYNTH_PARTIAL_VECTORS_INL_H
#else
#define YAMMLE_SYNTH_PARTIAL_VECTORS_INL_H
#endif

#include <algorithm>
#include <cstddef>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace yammle::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// The first `count` values into a vector, the lanes past them `fill`.
template <class D>
HWY_INLINE hn::Vec<D> loadFirst(D d, const double* values, size_t count, double fill = 0.0) {
    constexpr size_t N = hn::MaxLanes(D());
    if (count >= N) {
        return hn::LoadU(d, values);
    }
    alignas(64) double lanes[N];
    std::fill(std::copy(values, values + count, lanes), lanes + N, fill);
    return hn::Load(d, lanes);
}

// The vector's first `count` lanes into values.
template <class D> HWY_INLINE void storeFirst(D d, hn::Vec<D> v, double* values, size_t count) {
    constexpr size_t N = hn::MaxLanes(D());
    if (count >= N) {
        hn::StoreU(v, d, values);
        return;
    }
    alignas(64) double lanes[N];
    hn::Store(v, d, lanes);
    std::copy(lanes, lanes + count, values);
}

} // namespace yammle::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif
