// The effects as the C library's YAMMLE_EFFECT_* bits.
#include "capi/EffectBits.h"

#include "yammle/yammle.h"

#include <array>

namespace yammle::capi {

namespace {

// Translates between the synthesiser's effects and the C interface's bit flags. One table pairs
// each single effect with its bit and is searched in either direction, while a set of applied
// effects is ORed together from its flags without the table. An effect therefore has to appear
// both here and in effectBits.
struct EffectRow {
    Effect effect;
    uint32_t bit;
};

constexpr std::array<EffectRow, 6> EFFECT_ROWS = {{
    {Effect::None, 0U},
    {Effect::Distort, YAMMLE_EFFECT_DISTORT},
    {Effect::Filter, YAMMLE_EFFECT_FILTER},
    {Effect::Metallic, YAMMLE_EFFECT_METALLIC},
    {Effect::Chorus, YAMMLE_EFFECT_CHORUS},
    {Effect::Wobble, YAMMLE_EFFECT_WOBBLE},
}};

} // namespace

uint32_t effectBits(const AppliedEffects& effects) {
    return (effects.distort ? YAMMLE_EFFECT_DISTORT : 0U) |
           (effects.filter ? YAMMLE_EFFECT_FILTER : 0U) |
           (effects.metallic ? YAMMLE_EFFECT_METALLIC : 0U) |
           (effects.chorus ? YAMMLE_EFFECT_CHORUS : 0U) |
           (effects.wobble ? YAMMLE_EFFECT_WOBBLE : 0U);
}

uint32_t effectBit(Effect effect) {
    for (const EffectRow& row : EFFECT_ROWS) {
        if (row.effect == effect) {
            return row.bit;
        }
    }
    return 0U;
}

// Compares the whole value, so two bits ORed together match no row and give nothing.
std::optional<Effect> effectOfBit(uint32_t bit) {
    for (const EffectRow& row : EFFECT_ROWS) {
        if (row.bit == bit) {
            return row.effect;
        }
    }
    return std::nullopt;
}

} // namespace yammle::capi
