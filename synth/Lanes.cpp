// Which lane widths this processor runs. Compiled for the baseline processor, like the callers
// that ask before they take the lanes.
#include "synth/Lanes.h"

namespace yammle {

bool processorHasFourLanes() {
    static const bool has =
        __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("fma") != 0;
    return has;
}

bool processorHasEightLanes() {
    static const bool has = __builtin_cpu_supports("avx512f") != 0;
    return has;
}

} // namespace yammle
