// The random source's draws made plainly, one std::mt19937 output at a time: the reference that
// the block-wise generator must match draw for draw.
#pragma once

#include "core/RandomSource.h"

#include <random>

namespace yammle {

class StandardRandomSource final : public RandomSource {
  public:
    static constexpr uint32_t REJECTION_LIMIT = 4294967228u; // 101 × 42524428

    explicit StandardRandomSource(uint32_t seed) : generator(seed) {}

    int32_t draw() override {
        uint32_t x = generator();
        while (x >= REJECTION_LIMIT) {
            x = generator();
        }
        return static_cast<int32_t>(x % 101u);
    }

  private:
    std::mt19937 generator;
};

} // namespace yammle
