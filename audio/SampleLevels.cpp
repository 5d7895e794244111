// Levels of a run of samples, gathered block by block: peak, RMS, samples beyond ±1,
// non-finite values, and whether the values can be sound at all.
#include "audio/SampleLevels.h"

#include <cmath>

namespace yammle {

namespace {

constexpr double LOUDEST_PLAUSIBLE = 1000.0;   // +60 dBFS
constexpr double QUIETEST_PLAUSIBLE = 1.0e-30; // -600 dBFS

} // namespace

void SampleLevels::add(std::span<const double> samples) {
    for (const double sample : samples) {
        if (!std::isfinite(sample)) {
            notANumber += std::isnan(sample) ? 1 : 0;
            infinite += std::isinf(sample) ? 1 : 0;
            if (firstNonFinite < 0) {
                firstNonFinite = sampleCount;
            }
        } else {
            const double magnitude = std::fabs(sample);
            peakLevel = std::fmax(peakLevel, magnitude);
            sumOfSquares += sample * sample;
            ++finiteCount;
            beyondUnit += magnitude > 1.0 ? 1 : 0;
            nonZero += magnitude > 0.0 ? 1 : 0;
            vanishing += magnitude > 0.0 && magnitude < QUIETEST_PLAUSIBLE ? 1 : 0;
        }
        ++sampleCount;
    }
}

double SampleLevels::rms() const {
    return finiteCount > 0 ? std::sqrt(sumOfSquares / static_cast<double>(finiteCount)) : 0.0;
}

bool SampleLevels::plausibleSound() const {
    return peakLevel <= LOUDEST_PLAUSIBLE && vanishing * 2 <= nonZero;
}

} // namespace yammle
