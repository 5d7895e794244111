// The program's only randomness: draws uniform over 0..100 and RandomRange built on them.
#include "core/RandomSource.h"

namespace yammle {

namespace {
constexpr uint32_t REJECTION_LIMIT = 4294967228u; // 101 × 42524428
}

int32_t MersenneRandomSource::draw() {
    uint32_t x = generator();
    while (x >= REJECTION_LIMIT) {
        x = generator();
    }
    return static_cast<int32_t>(x % 101u);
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
