// Loops over blocks of doubles in AVX2 (four lanes, with FMA) or AVX-512 (eight lanes)
// registers: a SLEEF function applied to every value, the largest magnitude, division by one
// divisor; and in eight lanes the formant resonators, the chorus and the filters of several
// segments side by side. The code for each width lives in files of their own compiled for its
// instructions, and is called only on processors that have them.
#pragma once

#include "core/ProcessorFeatures.h"

#include <cstddef>
#include <cstdint>

namespace yammle {

// values[i] = f(values[i]) for i below count, through functionOfFour, the address of a SLEEF
// function taking and giving four doubles in an AVX register (e.g. Sleef_finz_sind4_u10avx2),
// or functionOfEight, one of eight doubles in an AVX-512 register. The last values that do not
// fill the lanes go through the same function, so a value's result does not depend on where a
// block ends.
void applyFourLanes(double* values, size_t count, void* functionOfFour);
void applyEightLanes(double* values, size_t count, void* functionOfEight);

// The largest |value| (0 for none), NaNs passed over.
double largestMagnitudeFourLanes(const double* values, size_t count);
double largestMagnitudeEightLanes(const double* values, size_t count);

// values[i] = values[i] / divisor to the bit, the divisor within the bounds below: the product
// with the correctly rounded reciprocal, corrected once by its exact remainder.
void divideAllFourLanes(double* values, size_t count, double divisor);
void divideAllEightLanes(double* values, size_t count, double divisor);

// One segment's voice for the resonator lanes: count values of its source wave are read from
// source and the three resonators' mix is written to samples (which may be source itself).
// coefficients holds nine values for each of runCount runs (A, B and C of the first, second and
// third resonator); run j applies from sample j·runLength, the last one to the end. gainPercent
// is each resonator's gain.
struct VoiceInLane {
    const double* source = nullptr;
    double* samples = nullptr;
    size_t count = 0;
    const double* coefficients = nullptr;
    size_t runCount = 0;
    size_t runLength = 0;
    int32_t gainPercent[3] = {};
};

// Runs each voice's resonators over its source wave, one voice in each lane, with the operations
// of the one-voice loop in their order, so that every sample is the same to the bit: the input
// source·0.5·gain/100 of each resonator, y = A·x + B·y[i − 1] + C·y[i − 2], and the mix
// (y1 − y2 + y3)/3, the divisions made like divideAll's. At most eight voices, all with the same
// runLength; their samples do not overlap. (Four lanes would cost about as much per step as four
// voices one at a time, so there are none.)
void renderVoicesEightLanes(const VoiceInLane* voices, size_t voiceCount);

// A run of samples for the filter lanes, filtered in place: f and feedback are the Filter's
// coefficients, lowPass says which output is taken (the band-pass otherwise).
struct FilterInLane {
    double* samples = nullptr;
    size_t count = 0;
    double f = 0.0;
    double feedback = 0.0;
    bool lowPass = false;
};

// Filters up to eight runs side by side, each with the one-run loop's operations in its order.
void applyFiltersEightLanes(const FilterInLane* filters, size_t filterCount);

// What the chorus mixes: input holds the segment's count samples, sweeps the sweep's sine from
// sample sweepStart on, and output receives the mix.
struct ChorusMix {
    const double* input = nullptr;
    double* output = nullptr;
    size_t count = 0;
    const double* sweeps = nullptr;
    size_t sweepStart = 0;
    double minDelay = 0.0;
    double maxDelay = 0.0;
    double wetLevel = 0.0;
};

// The chorus's mix of the samples from `from` on, eight at a time, with the one-sample loop's
// operations in its order, the read positions rounded and their weights divided as there.
// Returns where it stopped: count, or the first of eight samples one of whose read positions lies
// within a hair of a ten-decimal boundary, which only the text decides; the caller mixes those
// eight and goes on.
size_t chorusEightLanes(const ChorusMix& chorus, size_t from);

// Bounds within which the lanes divide by multiplying: the reciprocal, the quotient and the
// exact remainder a − b·q then stay normal numbers, as the method needs. Magnitudes outside them
// (zeros with their sign, subnormals, infinities, NaNs among them) are divided.
inline constexpr double SMALLEST_LANE_DIVISOR = 0x1p-100;
inline constexpr double LARGEST_LANE_DIVISOR = 0x1p100;
inline constexpr double SMALLEST_LANE_DIVIDEND = 0x1p-800;
inline constexpr double LARGEST_LANE_DIVIDEND = 0x1p800;

} // namespace yammle
