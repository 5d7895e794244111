// Applying a SLEEF four-lane (AVX2) or eight-lane (AVX-512) function over a block of doubles;
// each only for processors with the instructions it needs.
#pragma once

#include <cstddef>

namespace yammle {

// values[i] = f(values[i]) for i below count, through functionOfFour, the address of a SLEEF
// function taking and giving four doubles in an AVX register (e.g. Sleef_finz_sind4_u10avx2).
// The last values that do not fill the lanes go through the same function, so a value's result
// does not depend on where a block ends. Needs AVX2 and FMA.
void applyFourLanes(double* values, size_t count, void* functionOfFour);

// The same for a function of eight doubles in an AVX-512 register. Needs AVX-512F.
void applyEightLanes(double* values, size_t count, void* functionOfEight);

} // namespace yammle
