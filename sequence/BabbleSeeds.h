// The seeds of a batch's babbles: each babble is planned from a fresh start with its own seed,
// so that any one of them can be made again alone.
#pragma once

#include <cstdint>
#include <vector>

namespace yammle {

// The seed of the babble at index (1 for the first) of a batch seeded with batchSeed: the batch's
// seed itself for the first, so that a batch begins with the lone babble of its seed, and for the
// others a value std::seed_seq derives from both, the same on every platform.
[[nodiscard]] uint32_t babbleSeed(uint32_t batchSeed, int32_t index);

// The seeds of the count babbles of a batch, in order.
[[nodiscard]] std::vector<uint32_t> babbleSeeds(uint32_t batchSeed, int32_t count);

} // namespace yammle
