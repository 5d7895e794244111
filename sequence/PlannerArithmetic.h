// The planner's arithmetic: segment count, minimum segment length and the 5 % shortening.
#pragma once

#include <cstdint>

namespace yammle {

// Attempts that report their progress and let one window event through. After them the planner
// says it cannot meet the criteria and shortens the sequence every ATTEMPTS_PER_SHORTENING.
inline constexpr int32_t REPORTED_ATTEMPTS = 20000;
inline constexpr int32_t ATTEMPTS_PER_SHORTENING = 3000;

// 0.95 raised by one unit in the last place. Kept as written because some lengths shorten
// differently with the nearest double to 0.95 (6830 samples give 6489 here, 6488 with that).
inline constexpr double SHORTENING_FACTOR = 0.9500000000000001;

// N = trunc((totalSamples / 1000 / 3) × (segmentCountSetting / 100)), at least 1: at setting
// 100 one segment per 3000 samples.
[[nodiscard]] int32_t segmentCountFor(int32_t totalSamples, int32_t segmentCountSetting);

// trunc((minSegmentPercent / 100) × (totalSamples / segmentCount)), the division in floating
// point: the least length every segment of an accepted plan has.
[[nodiscard]] int32_t minSegmentSamplesFor(int32_t totalSamples, int32_t segmentCount,
                                           int32_t minSegmentPercent);

// totalSamples × SHORTENING_FACTOR rounded to the nearest integer, halves to the even one
// (5030 gives 4778.5, kept as 4778; 10 stays 10).
[[nodiscard]] int32_t shortenedTotalSamples(int32_t totalSamples);

} // namespace yammle
