// The draws of a boundary attempt as a set of the 101 values a draw can take, collected a vector
// of draws at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace yammle {

struct DrawnSet {
    uint64_t low = 0;   // bit r for each drawn r below 64
    uint64_t high = 0;  // bit r − 64 for each drawn r from 64 on
    size_t members = 0; // the distinct r drawn

    bool operator==(const DrawnSet&) const = default;
};

// The set of draws (each 0 to 100).
[[nodiscard]] DrawnSet collectDraws(std::span<const int32_t> draws);

} // namespace yammle
