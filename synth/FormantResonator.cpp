// The two-pole digital formant resonator of Klatt's formant synthesiser.
#include "synth/FormantResonator.h"

#include "core/Constants.h"

#include <cmath>

namespace yammle {

void FormantResonator::tune(double centreHz, double bandwidthHz) {
    c = -std::exp(-TWO_PI * bandwidthHz / SAMPLE_RATE);
    b = 2.0 * std::exp(-PI * bandwidthHz / SAMPLE_RATE) * std::cos(TWO_PI * centreHz / SAMPLE_RATE);
    a = 1.0 - b - c;
}

} // namespace yammle
