// How many runs of samples each stage works on side by side on the chosen target.
// clang-format off
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "synth/LanePolicy.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
// clang-format on
#include "synth/LanePolicy.h"

#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace yammle::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

size_t VectorLanes() {
    return hn::Lanes(hn::ScalableTag<double>());
}

} // namespace yammle::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "core/VectorDispatch.h"

#include <algorithm>

namespace yammle {

YAMMLE_EXPORT(VectorLanes);

size_t vectorLanes() {
    return std::min(YAMMLE_DISPATCH(VectorLanes)(), MOST_LANES);
}

size_t voiceLanes() {
    const size_t lanes = vectorLanes();
    return lanes >= 4 ? lanes : 1;
}

size_t filterLanes() {
    return vectorLanes();
}

} // namespace yammle
#endif
