// Sines of whole blocks of values: SLEEF's deterministic AVX2 sine on processors with AVX2 and
// FMA, the C library's sine elsewhere; the path is chosen once per run.
#pragma once

#include "core/BlockLoop.h"

#include <cstddef>
#include <span>

namespace yammle {

// How a stage evaluates its sines. Scalar: the C library's sin, one value at a time, the
// reference. Vector: SLEEF's sine four values at a time, within an ulp or so of the reference
// and giving the same bits on every processor with AVX2 and FMA.
enum class SinePath { Scalar, Vector };

// The number of values a vector-path stage hands over at a time: small enough to stay in the
// first-level cache, large enough to spread the call's cost thin.
constexpr size_t SINE_BLOCK_SIZE = 256;

// Calls handleBlock with consecutive blocks of samples, SINE_BLOCK_SIZE long but the last.
template <typename BlockHandler>
void forEachSineBlock(std::span<double> samples, BlockHandler&& handleBlock) {
    forEachBlock(samples, SINE_BLOCK_SIZE, [&](std::span<double> block) {
        handleBlock(block);
        return true;
    });
}

// True when this build and this processor can take the vector path.
[[nodiscard]] bool vectorSinesAvailable();

// The path of this run, decided at the first call: Vector when available, unless the
// environment variable YAMMLE_SCALAR_SINES is set and not empty, which forces Scalar.
[[nodiscard]] SinePath chosenSinePath();

// Replaces every value, in radians, by its sine, on the vector path when it is available (the
// C library's sine otherwise).
void vectorSinesInPlace(std::span<double> values);

} // namespace yammle
