// Which vector widths this processor runs. Compiled for the baseline processor, like the callers
// that ask before they take the lanes. The C library has already asked the processor (and the
// operating system, which must save the wide registers) at start-up; reading its answer costs
// nothing, where asking the processor again is slow under virtual machines.
#include "core/ProcessorFeatures.h"

#if defined(__x86_64__)
#include <sys/platform/x86.h>
#endif

namespace yammle {

#if defined(__x86_64__)
bool processorHasFourLanes() {
    return CPU_FEATURE_ACTIVE(AVX2) && CPU_FEATURE_ACTIVE(FMA);
}

bool processorHasEightLanes() {
    return CPU_FEATURE_ACTIVE(AVX512F);
}

bool processorHasEightLanesWithWords() {
    return processorHasEightLanes() && CPU_FEATURE_ACTIVE(AVX512BW);
}
#else
bool processorHasFourLanes() {
    return false;
}

bool processorHasEightLanes() {
    return false;
}

bool processorHasEightLanesWithWords() {
    return false;
}
#endif

} // namespace yammle
