// The seeds of a batch's babbles.
#include "sequence/BabbleSeeds.h"

#include <array>
#include <random>

namespace yammle {

// Each seed is worked out from the batch seed and the index alone, without the seeds before it,
// and the list simply calls that derivation for 1 up to count.
uint32_t babbleSeed(uint32_t batchSeed, int32_t index) {
    if (index == 1) {
        return batchSeed;
    }
    std::seed_seq mixed{batchSeed, static_cast<uint32_t>(index)};
    std::array<uint32_t, 1> seed{};
    mixed.generate(seed.begin(), seed.end());
    return seed.front();
}

std::vector<uint32_t> babbleSeeds(uint32_t batchSeed, int32_t count) {
    std::vector<uint32_t> seeds;
    // A count of zero or less gives an empty list.
    for (int32_t index = 1; index <= count; ++index) {
        seeds.push_back(babbleSeed(batchSeed, index));
    }
    return seeds;
}

} // namespace yammle
