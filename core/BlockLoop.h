// Walking a long run of values in blocks of a fixed size, so that work on it needs only a
// block's worth of memory or stays in cache.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>

namespace yammle {

// Calls handleBlock with consecutive blocks of values, blockSize long but the last, while it
// returns true. True when every block was handled.
template <typename Value, typename BlockHandler>
bool forEachBlock(std::span<Value> values, size_t blockSize, BlockHandler&& handleBlock) {
    for (size_t start = 0; start < values.size(); start += blockSize) {
        if (!handleBlock(values.subspan(start, std::min(blockSize, values.size() - start)))) {
            return false;
        }
    }
    return true;
}

} // namespace yammle
