// Arithmetic over whole blocks of samples, a vector at a time on every target.
// clang-format off
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "synth/BlockArithmetic.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
// clang-format on
#include "synth/BlockArithmetic.h"

#include "synth/ExactQuotient-inl.h"

#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace yammle::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// max(|a|, largest) per lane, a NaN in a passed over. The NaN is set to 0 before the maximum
// rather than compared with largest, which leaves one operation waiting on the one before.
template <class V> HWY_INLINE V largerMagnitude(V a, V largest) {
    const V magnitude = hn::Abs(a);
    return hn::Max(hn::IfThenZeroElse(hn::IsNaN(magnitude), magnitude), largest);
}

double LargestMagnitude(const double* values, size_t count) {
    const hn::ScalableTag<double> d;
    const size_t N = hn::Lanes(d);
    // Four running maxima, so that each comparison need not wait for the one before; the maximum
    // is the same in whatever order the values are taken.
    auto running0 = hn::Zero(d), running1 = hn::Zero(d), running2 = hn::Zero(d),
         running3 = hn::Zero(d);
    size_t i = 0;
    for (; i + 4 * N <= count; i += 4 * N) {
        running0 = largerMagnitude(hn::LoadU(d, values + i), running0);
        running1 = largerMagnitude(hn::LoadU(d, values + i + N), running1);
        running2 = largerMagnitude(hn::LoadU(d, values + i + 2 * N), running2);
        running3 = largerMagnitude(hn::LoadU(d, values + i + 3 * N), running3);
    }
    auto largest =
        largerMagnitude(running3, largerMagnitude(running2, largerMagnitude(running1, running0)));
    for (; i + N <= count; i += N) {
        largest = largerMagnitude(hn::LoadU(d, values + i), largest);
    }
    double result = hn::GetLane(hn::MaxOfLanes(d, largest));
    for (; i < count; ++i) {
        const double magnitude = values[i] < 0.0 ? -values[i] : values[i];
        result = magnitude > result ? magnitude : result;
    }
    return result;
}

void DivideAll(double* values, size_t count, double divisor) {
    const hn::ScalableTag<double> d;
    const size_t N = hn::Lanes(d);
    const auto b = hn::Set(d, divisor);
    const auto y = hn::Set(d, 1.0 / divisor);
    size_t i = 0;
    for (; i + N <= count; i += N) {
        hn::StoreU(exactQuotients(d, hn::LoadU(d, values + i), b, y), d, values + i);
    }
    for (; i < count; ++i) {
        values[i] = values[i] / divisor;
    }
}

} // namespace yammle::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "core/VectorDispatch.h"
#include "synth/ExactDivision.h"

namespace yammle {

YAMMLE_EXPORT(LargestMagnitude);
YAMMLE_EXPORT(DivideAll);

double largestMagnitude(std::span<const double> values) {
    return YAMMLE_DISPATCH(LargestMagnitude)(values.data(), values.size());
}

void divideAll(std::span<double> values, double divisor) {
    if (!divisorInLaneBounds(divisor)) {
        for (double& value : values) {
            value = value / divisor;
        }
        return;
    }
    YAMMLE_DISPATCH(DivideAll)(values.data(), values.size(), divisor);
}

} // namespace yammle
#endif
