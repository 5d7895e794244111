// The effects as the C library's YAMMLE_EFFECT_* bits.
#pragma once

#include "synth/EffectChain.h"
#include "synth/SegmentReport.h"

#include <cstdint>
#include <optional>

namespace yammle::capi {

// The effects that ran, as bits.
[[nodiscard]] uint32_t effectBits(const AppliedEffects& effects);

// One effect as its bit; None is 0.
[[nodiscard]] uint32_t effectBit(Effect effect);

// The effect of 0 (None) or one bit; nothing for any other value.
[[nodiscard]] std::optional<Effect> effectOfBit(uint32_t bit);

} // namespace yammle::capi
