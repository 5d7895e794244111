// Sines and exponentials of whole blocks of values: SLEEF's deterministic functions, a vector at a
// time, on processors with fused multiply-add; the C library's elsewhere. The path is chosen once
// per run.
#pragma once

#include "core/BlockLoop.h"

#include <cstddef>
#include <span>

namespace yammle {

// How a stage evaluates its sines and exponentials. Scalar: the C library's sin and exp, one
// value at a time, the reference. Vector: SLEEF's deterministic functions, within an ulp or so
// of the reference and giving the same bits on every processor and target that takes this path,
// whatever its width.
enum class MathPath { Scalar, Vector };

// The number of values a vector-path stage hands over at a time: small enough to stay in the
// first-level cache, large enough to spread the call's cost thin.
constexpr size_t VECTOR_BLOCK_SIZE = 256;

// Calls handleBlock with consecutive blocks of samples, VECTOR_BLOCK_SIZE long but the last.
template <typename BlockHandler>
void forEachVectorBlock(std::span<double> samples, BlockHandler&& handleBlock) {
    forEachBlock(samples, VECTOR_BLOCK_SIZE, [&](std::span<double> block) {
        handleBlock(block);
        return true;
    });
}

// True when this build and this processor can take the vector path.
[[nodiscard]] bool vectorMathAvailable();

// The path of this run, decided at the first call: Vector when available, unless the
// environment variable YAMMLE_SCALAR_MATH (or its earlier name YAMMLE_SCALAR_SINES) is set and
// not empty, which forces Scalar.
[[nodiscard]] MathPath chosenMathPath();

// Replaces every value, in radians, by its sine on the given path: SLEEF's on the vector path,
// the C library's one value at a time on the scalar path.
void sinesInPlace(std::span<double> values, MathPath path);

// Replaces every value by e to its power on the given path.
void expsInPlace(std::span<double> values, MathPath path);

} // namespace yammle
