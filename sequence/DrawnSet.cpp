// The draws of a boundary attempt as a set: a bit for each drawn value, and their number.
// clang-format off
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "sequence/DrawnSet.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
// clang-format on
#include "sequence/DrawnSet.h"

#include <bit>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace yammle::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Each draw r sets bit r of the low half or bit r − 64 of the high half, without branches, which
// r would mispredict half of the time: the bit is 1 shifted by r's low six bits, and r >> 6 (1
// from 64 on, 0 below) says which half takes it.
template <class D> HWY_INLINE void addDraws(D d, hn::Vec<D> r, hn::Vec<D>& low, hn::Vec<D>& high) {
    const auto one = hn::Set(d, 1);
    const auto shift = hn::And(r, hn::Set(d, 63));
    const auto inHigh = hn::ShiftRight<6>(r);
    low = hn::Or(low, hn::Shl(hn::Xor(inHigh, one), shift));
    high = hn::Or(high, hn::Shl(inHigh, shift));
}

// The OR of a vector's lanes.
template <class D> HWY_INLINE uint64_t orOfLanes(D d, hn::Vec<D> v) {
    alignas(32) uint64_t lanes[hn::MaxLanes(D())];
    hn::Store(v, d, lanes);
    uint64_t result = 0;
    for (const uint64_t lane : lanes) {
        result |= lane;
    }
    return result;
}

// At most four draws at a time: an attempt has some twenty draws, and wider vectors cost more to
// fill and to fold than they save. The draws left over go one at a time.
DrawnSet CollectDraws(const int32_t* draws, size_t count) {
    const hn::CappedTag<uint64_t, 4> d;
    const hn::Rebind<uint32_t, decltype(d)> d32;
    const hn::CappedTag<uint64_t, 1> d1;
    const hn::Rebind<uint32_t, decltype(d1)> d32One;
    constexpr size_t N = hn::MaxLanes(d);
    const auto* values = reinterpret_cast<const uint32_t*>(draws);
    auto low = hn::Zero(d);
    auto high = hn::Zero(d);
    size_t i = 0;
    for (; i + N <= count; i += N) {
        addDraws(d, hn::PromoteTo(d, hn::LoadU(d32, values + i)), low, high);
    }
    auto lowRest = hn::Zero(d1);
    auto highRest = hn::Zero(d1);
    for (; i < count; ++i) {
        addDraws(d1, hn::PromoteTo(d1, hn::LoadU(d32One, values + i)), lowRest, highRest);
    }
    DrawnSet set{orOfLanes(d, low) | hn::GetLane(lowRest),
                 orOfLanes(d, high) | hn::GetLane(highRest)};
    set.members = static_cast<size_t>(std::popcount(set.low) + std::popcount(set.high));
    return set;
}

} // namespace yammle::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "core/VectorDispatch.h"

namespace yammle {

YAMMLE_EXPORT(CollectDraws);

DrawnSet collectDraws(std::span<const int32_t> draws) {
    if (draws.empty()) {
        return {};
    }
    return YAMMLE_DISPATCH(CollectDraws)(draws.data(), draws.size());
}

} // namespace yammle
#endif
