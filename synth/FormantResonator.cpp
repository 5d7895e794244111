// The two-pole digital formant resonator of Klatt's formant synthesiser.
#include "synth/FormantResonator.h"

#include "core/Constants.h"

#include <cmath>

namespace yammle {

ResonatorCoefficients tuneResonator(double centreHz, double bandwidthHz) {
    const double c = -std::exp(-TWO_PI * bandwidthHz / SAMPLE_RATE);
    const double b =
        2.0 * std::exp(-PI * bandwidthHz / SAMPLE_RATE) * std::cos(TWO_PI * centreHz / SAMPLE_RATE);
    return {1.0 - b - c, b, c};
}

} // namespace yammle
