// Levels of a run of samples, gathered block by block: peak, RMS, samples beyond ±1,
// non-finite values, and whether the values can be sound at all.
#pragma once

#include <cstdint>
#include <span>

namespace yammle {

class SampleLevels {
  public:
    void add(std::span<const double> samples);

    [[nodiscard]] int64_t count() const { return sampleCount; }
    // Over the finite samples only.
    [[nodiscard]] double peak() const { return peakLevel; }
    [[nodiscard]] double rms() const;
    [[nodiscard]] int64_t beyondUnitCount() const { return beyondUnit; }
    [[nodiscard]] int64_t notANumberCount() const { return notANumber; }
    [[nodiscard]] int64_t infiniteCount() const { return infinite; }
    [[nodiscard]] int64_t firstNonFiniteIndex() const { return firstNonFinite; } // -1: none

    // False for bytes that are not sound written as doubles (text, programs, other formats):
    // some finite value lies beyond +60 dBFS, or most non-zero values are below 1e-30, which
    // is what digits and spaces decode to.
    [[nodiscard]] bool plausibleSound() const;

  private:
    int64_t sampleCount = 0;
    double peakLevel = 0.0;
    double sumOfSquares = 0.0;
    int64_t finiteCount = 0;
    int64_t beyondUnit = 0;
    int64_t notANumber = 0;
    int64_t infinite = 0;
    int64_t firstNonFinite = -1;
    int64_t nonZero = 0;
    int64_t vanishing = 0;
};

} // namespace yammle
