// The chorus's mix, a vector of samples at a time: each sample's read position is rounded to
// decimals arithmetically, and by formatted text in the rare lanes within a hair of a boundary.
// clang-format off
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "synth/ChorusLanes.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
// clang-format on
#include "synth/Chorus.h"
#include "synth/DecimalRounding.h"
#include "synth/ExactQuotient-inl.h"
#include "synth/PartialVectors-inl.h"

#include <algorithm>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace yammle::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

template <class D> void mixChorusLanes(D d, const ChorusMix& chorus, size_t from) {
    using namespace decimal_rounding;
    constexpr size_t N = hn::MaxLanes(D());
    const hn::RebindToSigned<D> di;
    const auto zero = hn::Zero(d);
    const auto one = hn::Set(d, 1.0);
    const auto half = hn::Set(d, 0.5);
    const auto delaySum = hn::Set(d, chorus.minDelay + chorus.maxDelay);
    const auto delayRange = hn::Set(d, chorus.maxDelay - chorus.minDelay);
    const auto wetLevel = hn::Set(d, chorus.wetLevel);
    const auto halfEighthDecimal = hn::Set(d, HALF_EIGHTH_DECIMAL);
    const auto hairFromHalf = hn::Set(d, 0.5 - TEN_DECIMAL_HAIR);
    const auto scale = hn::Set(d, TEN_DECIMAL_SCALE);
    const auto unit = hn::Set(d, 1.0 / TEN_DECIMAL_SCALE);
    const double* input = chorus.input;
    for (size_t i = from; i < chorus.count; i += N) {
        const size_t lanes = std::min(N, chorus.count - i);
        const auto active = hn::FirstN(d, lanes);
        // The delay lies between minDelay and maxDelay; the position is index − delay.
        const auto sweep = loadFirst(d, chorus.sweeps + (i - chorus.sweepStart), lanes);
        const auto delay = hn::Mul(hn::Add(delaySum, hn::Mul(sweep, delayRange)), half);
        const auto index = hn::Add(hn::Set(d, static_cast<double>(i)), hn::Iota(d, 0.0));
        const auto position = hn::Sub(index, delay);

        // A position whose 8-decimal text ends in ".00000000" reads the sample at
        // index − ⌊delay⌋ (the first, when that is negative), uninterpolated. The fraction of the
        // magnitude and its distance from 1 are exact; no double's fraction is exactly half a
        // unit of the 8th decimal, so no tie arises.
        const auto magnitude = hn::Abs(position);
        const auto whole = hn::Trunc(magnitude);
        const auto fraction = hn::Sub(magnitude, whole);
        const auto readWhole =
            hn::And(active, hn::Lt(hn::Min(fraction, hn::Sub(one, fraction)), halfEighthDecimal));
        const auto readBetween = hn::AndNot(readWhole, active);

        // Every other position is read between samples n and n + 1, n its 10-decimal text's
        // whole part (negative ones read sample 0), weighted by the text's ten decimals. The
        // nearest whole number of units is off the exact decimal only within a hair of a half,
        // where the text decides. (Units that round up to a whole one leave the fraction within
        // 5e-11 of 1, where the position reads whole: no carry into the whole part is needed.)
        const auto scaled = hn::Mul(fraction, scale);
        const auto units = hn::Trunc(hn::Add(scaled, half));
        auto weight = exactQuotients(d, units, scale, unit);
        auto first = hn::IfThenElse(hn::Lt(position, zero), zero, whole);
        const auto nearHalf =
            hn::And(readBetween, hn::Gt(hn::Abs(hn::Sub(scaled, units)), hairFromHalf));
        if (!hn::AllFalse(d, nearHalf)) {
            alignas(64) double positions[N], weights[N], firsts[N], byText[N];
            hn::Store(position, d, positions);
            hn::Store(weight, d, weights);
            hn::Store(first, d, firsts);
            hn::Store(hn::IfThenElseZero(nearHalf, one), d, byText);
            for (size_t k = 0; k < N; ++k) {
                if (byText[k] != 0.0) {
                    const TenDecimalSplit split = splitAtTenDecimalsByText(positions[k]);
                    weights[k] = split.fraction;
                    firsts[k] = static_cast<double>(std::max<int64_t>(split.wholePart, 0));
                }
            }
            weight = hn::Load(d, weights);
            first = hn::Load(d, firsts);
        }
        // Lanes past the end read sample 0.
        const auto firstIndex = hn::ConvertTo(di, hn::IfThenElseZero(active, first));
        const auto firstSample = hn::GatherIndex(d, input, firstIndex);
        const auto secondSample = hn::GatherIndex(d, input, hn::Add(firstIndex, hn::Set(di, 1)));
        const auto between =
            hn::Add(hn::Mul(firstSample, hn::Sub(one, weight)), hn::Mul(secondSample, weight));
        const auto atDelay =
            hn::IfThenElseZero(readWhole, hn::Max(hn::Sub(index, hn::Trunc(delay)), zero));
        const auto wholeSample = hn::GatherIndex(d, input, hn::ConvertTo(di, atDelay));
        const auto delayed = hn::IfThenElse(readWhole, wholeSample, between);

        const auto direct = loadFirst(d, input + i, lanes);
        storeFirst(d, hn::Mul(hn::Add(direct, hn::Mul(wetLevel, delayed)), half), chorus.output + i,
                   lanes);
    }
}

void MixChorus(const ChorusMix& chorus, size_t from) {
    mixChorusLanes(hn::ScalableTag<double>(), chorus, from);
}

} // namespace yammle::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "core/VectorDispatch.h"

namespace yammle {

YAMMLE_EXPORT(MixChorus);

void mixChorus(const ChorusMix& chorus, size_t from) {
    YAMMLE_DISPATCH(MixChorus)(chorus, from);
}

} // namespace yammle
#endif
