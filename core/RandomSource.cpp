// The program's only randomness: draws uniform over 0..100 and RandomRange built on them.
// clang-format off
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "core/RandomSource.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
// clang-format on
#include <cstddef>
#include <cstdint>
#include <hwy/highway.h>

// The reduction of a block of outputs to draws, its loop vectorised for each target.
HWY_BEFORE_NAMESPACE();
namespace yammle::HWY_NAMESPACE {

constexpr uint32_t REJECTION_LIMIT = 4294967228u; // 101 × 42524428
constexpr uint32_t DRAW_VALUES = 101;

// Writes the draws of outputs into draws and returns how many there are. Only 68 of the 2^32
// outputs are rejected, so every output is reduced first (a loop the compiler vectorises) and
// the draws are compacted only when the block holds a rejected one.
size_t DrawsOfOutputs(const uint32_t* outputs, size_t count, int32_t* draws) {
    uint32_t rejected = 0;
    for (size_t i = 0; i < count; ++i) {
        draws[i] = static_cast<int32_t>(outputs[i] % DRAW_VALUES);
        rejected |= static_cast<uint32_t>(outputs[i] >= REJECTION_LIMIT);
    }
    if (rejected == 0) {
        return count;
    }
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        if (outputs[i] < REJECTION_LIMIT) {
            draws[kept++] = draws[i];
        }
    }
    return kept;
}

} // namespace yammle::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "core/RandomSource.h"
#include "core/VectorDispatch.h"

#include <algorithm>

namespace yammle {

namespace {
YAMMLE_EXPORT(DrawsOfOutputs);

size_t drawsOfOutputs(std::span<const uint32_t> outputs, int32_t* draws) {
    return YAMMLE_DISPATCH(DrawsOfOutputs)(outputs.data(), outputs.size(), draws);
}
} // namespace

std::span<const int32_t> RandomSource::nextDraws(size_t count, std::vector<int32_t>& spare) {
    spare.resize(count);
    for (int32_t& value : spare) {
        value = draw();
    }
    return spare;
}

void MersenneRandomSource::refill() {
    std::array<uint32_t, MersenneTwister::BLOCK_WORDS> outputs;
    generator.nextBlock(outputs);
    bufferedCount = drawsOfOutputs(outputs, buffered.data());
    nextBuffered = 0;
}

int32_t MersenneRandomSource::draw() {
    while (nextBuffered == bufferedCount) {
        refill();
    }
    return buffered[nextBuffered++];
}

std::span<const int32_t> MersenneRandomSource::nextDraws(size_t count,
                                                         std::vector<int32_t>& spare) {
    // Most requests lie within the draws at hand, and are handed out where they lie.
    if (count <= bufferedCount - nextBuffered) {
        const std::span<const int32_t> held(buffered.data() + nextBuffered, count);
        nextBuffered += count;
        return held;
    }
    spare.resize(count);
    auto next = spare.begin();
    while (next != spare.end()) {
        if (nextBuffered == bufferedCount) {
            refill();
        }
        const auto taken = std::min<size_t>(bufferedCount - nextBuffered, spare.end() - next);
        next = std::copy_n(buffered.begin() + nextBuffered, taken, next);
        nextBuffered += taken;
    }
    return spare;
}

int32_t rangeFromDraw(int32_t r, int32_t low, int32_t high) {
    const double span = static_cast<double>(high) - low + 1.0;
    const auto offset = static_cast<int64_t>(span * (r / 100.0));
    const int64_t value = low + offset;
    return value > high ? high : static_cast<int32_t>(value);
}

int32_t randomRange(RandomSource& random, int32_t low, int32_t high) {
    return rangeFromDraw(random.draw(), low, high);
}

} // namespace yammle
#endif
