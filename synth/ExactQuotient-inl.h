// The exact division of ExactDivision.h for every vector target: a / b to the bit, given the
// correctly rounded reciprocal y of b (b within the divisor bounds). Included by the kernels'
// files once per target.
#if defined(YAMMLE_SYNTH_EXACT_QUOTIENT_INL_H) == defined(HWY_TARGET_TOGGLE)
#ifdef YAMMLE_SYNTH_EXACT_QUOTIENT_INL_H
#undef YAMMLE_SYNTH_EXACT_QUOTIENT_INL_H
#else
#define YAMMLE_SYNTH_EXACT_QUOTIENT_INL_H
#endif

#include "synth/ExactDivision.h"

#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace yammle::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// q = a·y corrected once by the remainder r = a − b·q, both fused; lanes whose dividend lies
// outside the bounds are divided. Targets without fused multiply-add divide every lane, and so
// does a single lane, for which the division is the quicker.
template <class D>
HWY_INLINE hn::Vec<D> exactQuotients(D d, hn::Vec<D> a, hn::Vec<D> b, hn::Vec<D> y) {
#if HWY_NATIVE_FMA
    if constexpr (hn::MaxLanes(D()) == 1) {
        return hn::Div(a, b);
    }
    const hn::Vec<D> q = hn::Mul(a, y);
    const hn::Vec<D> r = hn::NegMulAdd(b, q, a);
    const hn::Vec<D> corrected = hn::MulAdd(r, y, q);
    const hn::Vec<D> magnitude = hn::Abs(a);
    const auto inBounds = hn::And(hn::Ge(magnitude, hn::Set(d, SMALLEST_LANE_DIVIDEND)),
                                  hn::Le(magnitude, hn::Set(d, LARGEST_LANE_DIVIDEND)));
    // (Counting the lanes in bounds compiles to a masked comparison on AVX-512, where AllTrue
    // costs a third more.)
    if (hn::CountTrue(d, inBounds) == hn::Lanes(d)) {
        return corrected;
    }
    return hn::IfThenElse(inBounds, corrected, hn::Div(a, b));
#else
    (void)d;
    (void)y;
    return hn::Div(a, b);
#endif
}

} // namespace yammle::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif
