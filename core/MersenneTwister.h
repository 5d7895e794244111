// The 32-bit Mersenne Twister (Matsumoto and Nishimura's MT19937), made a whole state block at a
// time: bit for bit the outputs of std::mt19937 with the same seed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace yammle {

class MersenneTwister {
  public:
    static constexpr size_t BLOCK_WORDS = 624;

    // The seeding of std::mt19937(seed).
    explicit MersenneTwister(uint32_t seed);

    // Twists the state to its next block and tempers all of it into outputs: the generator's next
    // BLOCK_WORDS outputs, in order.
    void nextBlock(std::span<uint32_t, BLOCK_WORDS> outputs);

  private:
    std::array<uint32_t, BLOCK_WORDS> state{};
};

} // namespace yammle
