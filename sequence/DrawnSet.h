// The draws of a boundary attempt as a set of the 101 values a draw can take, collected four
// draws at a time on processors with AVX2.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace yammle {

struct DrawnSet {
    uint64_t low = 0;   // bit r for each drawn r below 64
    uint64_t high = 0;  // bit r − 64 for each drawn r from 64 on
    size_t members = 0; // the distinct r drawn

    bool operator==(const DrawnSet&) const = default;
};

// The set of draws (each 0 to 100), four draws at a time on processors with AVX2.
[[nodiscard]] DrawnSet collectDraws(std::span<const int32_t> draws);

// One draw at a time, and four lanes alone (nothing where the processor lacks them): for tests
// that compare the two.
[[nodiscard]] DrawnSet collectDrawsOneByOne(std::span<const int32_t> draws);
[[nodiscard]] std::optional<DrawnSet> collectDrawsInFourLanes(std::span<const int32_t> draws);

} // namespace yammle
