// The program's only randomness: draws uniform over 0..100 and RandomRange built on them.
#pragma once

#include <cstdint>
#include <random>

namespace yammle {

// One draw is an integer uniform over 0..100 inclusive. Tests replace the generator with a
// source that replays exact draws.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    [[nodiscard]] virtual int32_t draw() = 0;
};

// 32-bit Mersenne Twister with rejection sampling, so that a seed gives the same draws on
// every platform: outputs at or above 4294967228 (the largest multiple of 101 that fits in
// 32 bits) are skipped, and a draw is the accepted output modulo 101.
class MersenneRandomSource final : public RandomSource {
  public:
    explicit MersenneRandomSource(uint32_t seed) : generator(seed) {}
    [[nodiscard]] int32_t draw() override;

  private:
    std::mt19937 generator;
};

// low + trunc((high - low + 1) × (r / 100)), capped at high. The values are deliberately
// uneven: RandomRange(1, 4) gives 4 for 26 of the 101 draws. low > high always gives high.
[[nodiscard]] int32_t randomRange(RandomSource& random, int32_t low, int32_t high);

// The same formula for a draw r that was already made.
[[nodiscard]] int32_t rangeFromDraw(int32_t r, int32_t low, int32_t high);

} // namespace yammle
