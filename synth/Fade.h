// A raised-cosine fade: a level that rises from silence without a corner, for edges that must
// not click.
#pragma once

#include <cmath>
#include <cstddef>

namespace yammle {

// The gain at `step` (0 to length − 1) of a fade in over `length` samples; a fade out reads the
// steps backwards. Never exactly 0 or 1 inside the fade.
[[nodiscard]] inline double fadeInGain(size_t step, size_t length) {
    const double pi = 4.0 * std::atan(1.0);
    return 0.5 -
           0.5 * std::cos(pi * (static_cast<double>(step) + 0.5) / static_cast<double>(length));
}

} // namespace yammle
