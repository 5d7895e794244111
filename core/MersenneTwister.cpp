// The 32-bit Mersenne Twister (Matsumoto and Nishimura's MT19937), made a whole state block at a
// time: bit for bit the outputs of std::mt19937 with the same seed.
// clang-format off
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "core/MersenneTwister.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
// clang-format on
#include "core/MersenneTwister.h"

#include <hwy/highway.h>

// The twist and the tempering, their loops vectorised for each target: with AVX-512 a block of
// draws costs about 40 % of the baseline's.
HWY_BEFORE_NAMESPACE();
namespace yammle::HWY_NAMESPACE {

constexpr size_t WORDS = MersenneTwister::BLOCK_WORDS;
constexpr size_t SHIFT = 397; // the middle word a twist takes: word k + 397 (mod 624)
constexpr uint32_t UPPER_BIT = 0x80000000u;
constexpr uint32_t LOWER_BITS = 0x7fffffffu;
constexpr uint32_t TWIST_MATRIX = 0x9908b0dfu;

// The new word k from the old words k and k + 1 and word k + 397, which the caller has already
// updated when k + 397 wraps around.
inline uint32_t twisted(uint32_t word, uint32_t nextWord, uint32_t middleWord) {
    const uint32_t y = (word & UPPER_BIT) | (nextWord & LOWER_BITS);
    return middleWord ^ (y >> 1) ^ ((0u - (y & 1u)) & TWIST_MATRIX);
}

inline uint32_t tempered(uint32_t y) {
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    return y ^ (y >> 18);
}

// Twists the state words to their next block and tempers them into outputs.
void TwistAndTemper(uint32_t* words, uint32_t* outputs) {
    // Words 0 to 226 take only old words. Words 227 to 622 take word k - 227, updated at least
    // 227 words earlier, so that runs of up to 227 words are independent and the compiler
    // vectorises both loops. Word 623 wraps around to the new word 0 and the new word 396.
    for (size_t k = 0; k < WORDS - SHIFT; ++k) {
        words[k] = twisted(words[k], words[k + 1], words[k + SHIFT]);
    }
    for (size_t k = WORDS - SHIFT; k < WORDS - 1; ++k) {
        words[k] = twisted(words[k], words[k + 1], words[k + SHIFT - WORDS]);
    }
    words[WORDS - 1] = twisted(words[WORDS - 1], words[0], words[SHIFT - 1]);

    for (size_t k = 0; k < WORDS; ++k) {
        outputs[k] = tempered(words[k]);
    }
}

} // namespace yammle::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "core/VectorDispatch.h"

namespace yammle {

namespace {
constexpr uint32_t SEEDING_MULTIPLIER = 1812433253u;

YAMMLE_EXPORT(TwistAndTemper);
} // namespace

MersenneTwister::MersenneTwister(uint32_t seed) {
    state[0] = seed;
    for (size_t i = 1; i < MersenneTwister::BLOCK_WORDS; ++i) {
        const uint32_t previous = state[i - 1];
        state[i] = SEEDING_MULTIPLIER * (previous ^ (previous >> 30)) + static_cast<uint32_t>(i);
    }
}

void MersenneTwister::nextBlock(std::span<uint32_t, BLOCK_WORDS> outputs) {
    YAMMLE_DISPATCH(TwistAndTemper)(state.data(), outputs.data());
}

} // namespace yammle
#endif
