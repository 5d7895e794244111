// The Metallic effect: two cascaded feedback comb filters with random gains and delays.
#include "synth/Metallic.h"

#include <array>
#include <cstddef>

namespace yammle {

namespace {
constexpr int32_t LONGEST_FIRST_DELAY = 500;
}

MetallicParameters drawMetallicParameters(RandomSource& random) {
    MetallicParameters parameters;
    parameters.gain1 = randomRange(random, 50, 99) / 100.0;
    parameters.gain2 = randomRange(random, 50, 99) / 100.0;
    parameters.delay1 = randomRange(random, 100, LONGEST_FIRST_DELAY);
    parameters.delay2 = randomRange(random, 400, 2500);
    return parameters;
}

void applyMetallic(std::span<double> samples, const MetallicParameters& parameters) {
    const double gain1 = parameters.gain1;
    const double gain2 = parameters.gain2;
    const auto delay1 = static_cast<size_t>(parameters.delay1);
    const auto delay2 = static_cast<size_t>(parameters.delay2);

    // The first comb's output is only read delay1 samples later, so a ring of its last delay1
    // values is all the history it needs. The second comb reads its own earlier outputs,
    // which are already back in the samples. Nothing is allocated.
    std::array<double, LONGEST_FIRST_DELAY> stage1History{};
    size_t historyIndex = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double stage1 =
            i >= delay1 ? samples[i] + gain1 * stage1History[historyIndex] : samples[i];
        stage1History[historyIndex] = stage1;
        historyIndex = historyIndex + 1 == delay1 ? 0 : historyIndex + 1;
        samples[i] = i >= delay2 ? stage1 + gain2 * samples[i - delay2] : stage1;
    }
}

} // namespace yammle
