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
// r would mispredict half of the time. At most four lanes: an attempt has some twenty draws, and
// wider vectors cost more to fill and to fold than they save.
DrawnSet CollectDraws(const int32_t* draws, size_t count) {
    const hn::CappedTag<int64_t, 4> d;
    const hn::Rebind<int32_t, decltype(d)> d32;
    constexpr size_t N = hn::MaxLanes(d);
    const auto one = hn::Set(d, 1);
    const auto sixtyThree = hn::Set(d, 63);
    auto low = hn::Zero(d);
    auto high = hn::Zero(d);
    const auto addDraws = [&](hn::Vec<decltype(d)> r) {
        const auto bit = hn::Shl(one, hn::And(r, sixtyThree));
        const auto inHigh = hn::Gt(r, sixtyThree);
        low = hn::Or(low, hn::IfThenZeroElse(inHigh, bit));
        high = hn::Or(high, hn::IfThenElseZero(inHigh, bit));
    };
    size_t i = 0;
    for (; i + N <= count; i += N) {
        addDraws(hn::PromoteTo(d, hn::LoadU(d32, draws + i)));
    }
    if (i < count) {
        // The rest, with the lanes past them repeating the first draw, which changes no set.
        alignas(32) int32_t rest[N];
        for (size_t k = 0; k < N; ++k) {
            rest[k] = draws[i + k < count ? i + k : 0];
        }
        addDraws(hn::PromoteTo(d, hn::LoadU(d32, rest)));
    }
    alignas(32) int64_t lows[N], highs[N];
    hn::Store(low, d, lows);
    hn::Store(high, d, highs);
    DrawnSet set;
    for (size_t k = 0; k < N; ++k) {
        set.low |= static_cast<uint64_t>(lows[k]);
        set.high |= static_cast<uint64_t>(highs[k]);
    }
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
