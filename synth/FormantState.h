// The three formant resonators' current centre frequencies, bandwidths, glide steps and gains.
#pragma once

#include <cstdint>

namespace yammle {

struct FormantState {
    double f1Hz = 0.0, f2Hz = 0.0, f3Hz = 0.0;
    double bw1Hz = 0.0, bw2Hz = 0.0, bw3Hz = 0.0;
    double f1StepHz = 0.0, f2StepHz = 0.0, f3StepHz = 0.0;
    double bw1StepHz = 0.0, bw2StepHz = 0.0, bw3StepHz = 0.0;
    int32_t gain1Percent = 0, gain2Percent = 0, gain3Percent = 0;
    int32_t changePoint = 0;  // last sample index on which a glide step may fall
    int32_t presetNumber = 0; // 1..10
};

} // namespace yammle
