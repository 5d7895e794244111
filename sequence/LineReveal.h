// When each character of a spoken line appears, for a typewriter.
#pragma once

#include "sequence/SpokenLine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace yammle {

// The sample at which each code point of the text is revealed: a unit's characters are
// spread evenly over its samples, so the reveal never goes back.
[[nodiscard]] std::vector<int32_t> revealSamples(const std::vector<SpokenUnit>& units,
                                                 size_t textLength);

} // namespace yammle
