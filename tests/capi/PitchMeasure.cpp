// The pitch of a run of samples by the YIN method.
#include "capi/PitchMeasure.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace yammle {

namespace {

// Below this, a dip of the normalised difference is a period.
constexpr double PERIOD_THRESHOLD = 0.15;

} // namespace

std::optional<double> measurePitchHz(std::span<const float> samples, double sampleRateHz,
                                     double lowestHz, double highestHz) {
    const auto longest = static_cast<size_t>(sampleRateHz / lowestHz) + 2;
    const auto shortest = static_cast<size_t>(sampleRateHz / highestHz);
    if (samples.size() < 2 * longest) {
        return std::nullopt;
    }
    const size_t window = samples.size() - longest;
    // The difference of the run with itself shifted by each lag, normalised by its running mean.
    std::vector<double> normalised(longest, 1.0);
    double sum = 0.0;
    for (size_t lag = 1; lag < longest; ++lag) {
        double difference = 0.0;
        for (size_t i = 0; i < window; ++i) {
            const double step = static_cast<double>(samples[i]) - samples[i + lag];
            difference += step * step;
        }
        sum += difference;
        normalised[lag] = sum > 0.0 ? difference * static_cast<double>(lag) / sum : 1.0;
    }
    // The first dip below the threshold, at its lowest point, refined between neighbouring lags.
    for (size_t lag = std::max<size_t>(shortest, 2); lag + 1 < longest; ++lag) {
        if (normalised[lag] < PERIOD_THRESHOLD && normalised[lag] <= normalised[lag + 1]) {
            const double before = normalised[lag - 1];
            const double at = normalised[lag];
            const double after = normalised[lag + 1];
            const double curvature = before - 2.0 * at + after;
            const double offset = curvature != 0.0 ? 0.5 * (before - after) / curvature : 0.0;
            return sampleRateHz / (static_cast<double>(lag) + offset);
        }
    }
    const auto deepest = std::min_element(
        normalised.begin() + static_cast<std::ptrdiff_t>(shortest), normalised.end());
    return sampleRateHz / static_cast<double>(deepest - normalised.begin());
}

} // namespace yammle
