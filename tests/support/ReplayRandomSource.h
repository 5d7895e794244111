// A random source that replays a fixed list of draws, so tests can feed exact values.
#pragma once

#include "core/RandomSource.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace yammle {

class ReplayRandomSource final : public RandomSource {
  public:
    explicit ReplayRandomSource(std::vector<int32_t> draws) : draws(std::move(draws)) {}

    int32_t draw() override {
        if (next >= draws.size()) {
            throw std::runtime_error("ReplayRandomSource: more draws than scripted");
        }
        return draws[next++];
    }

    [[nodiscard]] size_t drawsMade() const { return next; }
    [[nodiscard]] bool allDrawsUsed() const { return next == draws.size(); }

  private:
    std::vector<int32_t> draws;
    size_t next = 0;
};

// Counts draws while passing through another source.
class CountingRandomSource final : public RandomSource {
  public:
    explicit CountingRandomSource(RandomSource& inner) : inner(inner) {}
    int32_t draw() override {
        ++count;
        return inner.draw();
    }
    [[nodiscard]] size_t drawsMade() const { return count; }

  private:
    RandomSource& inner;
    size_t count = 0;
};

} // namespace yammle
