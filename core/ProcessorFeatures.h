// Which vector widths this processor runs, for the loops built for wider registers than the
// baseline processor has.
#pragma once

namespace yammle {

// AVX2 with FMA (four doubles, or eight 32-bit integers, at a time); AVX-512F (eight doubles, or
// sixteen integers). False off x86-64.
[[nodiscard]] bool processorHasFourLanes();
[[nodiscard]] bool processorHasEightLanes();
// AVX-512F with AVX-512BW, whose word instructions pack 16-bit integers a whole register at a time.
[[nodiscard]] bool processorHasEightLanesWithWords();

} // namespace yammle
