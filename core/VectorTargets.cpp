// The instruction sets the vector kernels are built for, and the one this process runs.
#include "core/VectorTargets.h"

#include "core/VectorDispatch.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <hwy/highway.h>
#include <hwy/targets.h>
#include <string>

namespace yammle {

#if (HWY_TARGETS & (HWY_TARGETS - 1)) == 0
// A build for one target (the browser's, whose module has no dispatch): nothing to choose.
std::vector<VectorTarget> runnableVectorTargets() {
    return {HWY_STATIC_TARGET};
}

bool chooseVectorTargetOnce() {
    return true;
}

void forceVectorTarget(VectorTarget /*target*/) {}

bool processorHasFusedMultiplyAdd() {
    return false;
}
#else

namespace {
// What the processor runs, read before any target is forced.
int64_t hardwareTargets() {
    static const int64_t targets = hwy::SupportedTargets();
    return targets;
}

// The target YAMMLE_VECTOR_TARGET names, if it is runnable; 0 otherwise.
VectorTarget targetFromEnvironment() {
    const char* value = std::getenv("YAMMLE_VECTOR_TARGET");
    if (value == nullptr || *value == '\0') {
        return 0;
    }
    std::string wanted(value);
    std::transform(wanted.begin(), wanted.end(), wanted.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const VectorTarget target : runnableVectorTargets()) {
        if (vectorTargetName(target) == wanted) {
            return target;
        }
    }
    return 0;
}
} // namespace

std::vector<VectorTarget> runnableVectorTargets() {
    std::vector<VectorTarget> targets;
    const int64_t runnable = hardwareTargets() & HWY_TARGETS;
    // Highway numbers better targets with lower bits.
    for (int bit = 0; bit < 63; ++bit) {
        const VectorTarget target = int64_t{1} << bit;
        if ((runnable & target) != 0) {
            targets.push_back(target);
        }
    }
    return targets;
}

bool chooseVectorTargetOnce() {
    (void)hardwareTargets();
    if (const VectorTarget target = targetFromEnvironment()) {
        hwy::SetSupportedTargetsForTest(target);
    }
    return true;
}

void forceVectorTarget(VectorTarget target) {
    applyVectorTargetChoice();
    hwy::SetSupportedTargetsForTest(target);
}

bool processorHasFusedMultiplyAdd() {
#if HWY_ARCH_X86
    return (hardwareTargets() & (HWY_AVX2 | HWY_AVX3)) != 0;
#elif HWY_ARCH_ARM_A64
    return true;
#else
    return false;
#endif
}

#endif

std::string vectorTargetName(VectorTarget target) {
    std::string name = hwy::TargetName(target);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

} // namespace yammle
