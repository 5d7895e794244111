// The phase of an oscillator counted in cycles, as the source wave and the tremolo advance it.
#pragma once

namespace yammle {

// One step: the phase grows by step and is reduced by 1.0 only once it exceeds 1.0, so that a
// phase that lands exactly on 1.0 is used once as it is before it wraps.
[[nodiscard]] inline double advanceCyclePhase(double phase, double step) {
    phase = phase + step;
    return phase > 1.0 ? phase - 1.0 : phase;
}

} // namespace yammle
