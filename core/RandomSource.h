// The program's only randomness: draws uniform over 0..100 and RandomRange built on them.
#pragma once

#include "core/MersenneTwister.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace yammle {

// One draw is an integer uniform over 0..100 inclusive. Tests replace the generator with a
// source that replays exact draws.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    [[nodiscard]] virtual int32_t draw() = 0;

    // The next count draws, in order: the values that as many calls of draw() would give. This
    // one fills spare by calling draw() and returns it; a generator overrides it to hand out a
    // view of the draws it holds, which stays valid until its next draw.
    [[nodiscard]] virtual std::span<const int32_t> nextDraws(size_t count,
                                                             std::vector<int32_t>& spare);
};

// 32-bit Mersenne Twister (the outputs of std::mt19937) with rejection sampling, so that a seed
// gives the same draws on every platform: outputs at or above 4294967228 (the largest multiple
// of 101 that fits in 32 bits) are skipped, and a draw is the accepted output modulo 101. The
// draws are made a generator block at a time and handed out from a buffer.
class MersenneRandomSource final : public RandomSource {
  public:
    explicit MersenneRandomSource(uint32_t seed) : generator(seed) {}
    [[nodiscard]] int32_t draw() override;
    [[nodiscard]] std::span<const int32_t> nextDraws(size_t count,
                                                     std::vector<int32_t>& spare) override;

  private:
    // Replaces the used-up buffer with the draws of the generator's next block.
    void refill();

    MersenneTwister generator;
    std::array<int32_t, MersenneTwister::BLOCK_WORDS> buffered{};
    size_t bufferedCount = 0; // draws in buffered
    size_t nextBuffered = 0;  // index of the next draw to hand out
};

// low + trunc((high - low + 1) × (r / 100)), capped at high. The values are deliberately
// uneven: RandomRange(1, 4) gives 4 for 26 of the 101 draws. low > high always gives high.
[[nodiscard]] int32_t randomRange(RandomSource& random, int32_t low, int32_t high);

// The same formula for a draw r that was already made.
[[nodiscard]] int32_t rangeFromDraw(int32_t r, int32_t low, int32_t high);

} // namespace yammle
