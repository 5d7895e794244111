// SLEEF's deterministic AVX2 sine over a block of doubles; only for processors with AVX2 and FMA.
#pragma once

#include <cstddef>

namespace yammle {

// values[i] = sin(values[i]) for i below count, through sineOfFour, the address of SLEEF's
// Sleef_finz_sind4_u10avx2. The last values that do not fill four lanes go through the same
// four-lane sine, so a value's sine does not depend on where a block ends.
void sinesAvx2(double* values, size_t count, void* sineOfFour);

} // namespace yammle
