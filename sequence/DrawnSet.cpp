// The draws of a boundary attempt as a set: a bit for each drawn value, and their number.
#include "sequence/DrawnSet.h"

#include "core/ProcessorFeatures.h"

#include <bit>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace yammle {

namespace {

// One draw at a time, without branches, which r would mispredict half of the time.
[[gnu::always_inline]] inline void addOneByOne(std::span<const int32_t> draws, DrawnSet& set) {
    for (const int32_t r : draws) {
        const uint64_t bit = uint64_t{1} << (r & 63);
        const uint64_t inHigh = uint64_t{0} - static_cast<uint64_t>(r >> 6); // all ones for r >= 64
        set.low |= bit & ~inHigh;
        set.high |= bit & inHigh;
    }
}

[[gnu::always_inline]] inline void countMembers(DrawnSet& set) {
    set.members = static_cast<size_t>(std::popcount(set.low) + std::popcount(set.high));
}

#if defined(__x86_64__)
// In four lanes, each draw r becomes 1 shifted left by r for the low half and by r − 64 for the
// high half: a shift by 64 or more, a negative count included, gives 0, so each r sets exactly one
// bit of one half. Built for processors that all count bits in one instruction. (Eight lanes of
// AVX-512 measured slower: an attempt has some twenty draws, and the wider registers cost more to
// fill and to fold than they save.)

__attribute__((target("avx2"))) uint64_t orOfFourLanes(__m256i lanes) {
    const __m128i pairs =
        _mm_or_si128(_mm256_castsi256_si128(lanes), _mm256_extracti128_si256(lanes, 1));
    return static_cast<uint64_t>(
        _mm_cvtsi128_si64(_mm_or_si128(pairs, _mm_unpackhi_epi64(pairs, pairs))));
}

__attribute__((target("avx2,popcnt"))) DrawnSet collectFourLanes(std::span<const int32_t> draws) {
    const __m256i one = _mm256_set1_epi64x(1);
    const __m256i sixtyFour = _mm256_set1_epi64x(64);
    __m256i low = _mm256_setzero_si256();
    __m256i high = _mm256_setzero_si256();
    size_t i = 0;
    for (; i + 4 <= draws.size(); i += 4) {
        const __m256i r = _mm256_cvtepu32_epi64(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(draws.data() + i)));
        low = _mm256_or_si256(low, _mm256_sllv_epi64(one, r));
        high = _mm256_or_si256(high, _mm256_sllv_epi64(one, _mm256_sub_epi64(r, sixtyFour)));
    }
    DrawnSet set{orOfFourLanes(low), orOfFourLanes(high)};
    addOneByOne(draws.subspan(i), set);
    countMembers(set);
    return set;
}
#endif

} // namespace

DrawnSet collectDrawsOneByOne(std::span<const int32_t> draws) {
    DrawnSet set;
    addOneByOne(draws, set);
    countMembers(set);
    return set;
}

std::optional<DrawnSet> collectDrawsInFourLanes([[maybe_unused]] std::span<const int32_t> draws) {
#if defined(__x86_64__)
    if (processorHasFourLanes()) {
        return collectFourLanes(draws);
    }
#endif
    return std::nullopt;
}

DrawnSet collectDraws(std::span<const int32_t> draws) {
    if (const std::optional<DrawnSet> set = collectDrawsInFourLanes(draws)) {
        return *set;
    }
    return collectDrawsOneByOne(draws);
}

} // namespace yammle
