// The instruction sets the vector kernels are built for, and the one this process runs.
#include "core/VectorTargets.h"

#include "core/VectorDispatch.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <hwy/highway.h>
#include <string>

#if HWY_ARCH_X86
#include <sys/platform/x86.h>
#elif HWY_ARCH_ARM_A64
#include <asm/hwcap.h>
#include <sys/auxv.h>
#endif

namespace yammle {

namespace {
// The targets the processor runs, from the C library's record of its features (made at
// start-up; asking the processor again is slow under virtual machines) or the system's.
int64_t hardwareTargets() {
    static const int64_t targets = [] {
        int64_t runs = HWY_SCALAR | HWY_EMU128;
#if HWY_ARCH_X86
        // Each target's instructions as Highway builds it.
        const bool sse4 = CPU_FEATURE_ACTIVE(SSSE3) && CPU_FEATURE_ACTIVE(SSE4_1) &&
                          CPU_FEATURE_ACTIVE(SSE4_2) && CPU_FEATURE_ACTIVE(PCLMULQDQ) &&
                          CPU_FEATURE_ACTIVE(AES);
        const bool avx2 = sse4 && CPU_FEATURE_ACTIVE(AVX) && CPU_FEATURE_ACTIVE(AVX2) &&
                          CPU_FEATURE_ACTIVE(BMI1) && CPU_FEATURE_ACTIVE(BMI2) &&
                          CPU_FEATURE_ACTIVE(FMA) && CPU_FEATURE_ACTIVE(F16C);
        const bool avx3 = avx2 && CPU_FEATURE_ACTIVE(AVX512F) && CPU_FEATURE_ACTIVE(AVX512VL) &&
                          CPU_FEATURE_ACTIVE(AVX512DQ) && CPU_FEATURE_ACTIVE(AVX512BW);
        runs |= (sse4 ? HWY_SSSE3 | HWY_SSE4 : 0) | (avx2 ? HWY_AVX2 : 0) | (avx3 ? HWY_AVX3 : 0);
#elif HWY_ARCH_ARM_A64
        // Highway's NEON target takes the AES instructions too.
        runs |= (getauxval(AT_HWCAP) & HWCAP_AES) != 0 ? HWY_NEON : 0;
#endif
        return runs;
    }();
    return targets;
}

// The copy index of a target in the kernels' tables, as Highway lays them out.
size_t copyIndexOf(VectorTarget target) {
    const int64_t mask = HWY_CHOSEN_TARGET_SHIFT(target) | HWY_CHOSEN_TARGET_MASK_SCALAR;
    return hwy::Num0BitsBelowLS1Bit_Nonzero64(
        static_cast<uint64_t>(mask & HWY_CHOSEN_TARGET_MASK_TARGETS));
}

std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The best runnable target, or the runnable one YAMMLE_VECTOR_TARGET names (in any case).
VectorTarget targetOfThisProcess() {
    const std::vector<VectorTarget> runnable = runnableVectorTargets();
    if (const char* value = std::getenv("YAMMLE_VECTOR_TARGET")) {
        const std::string wanted = lowercase(value);
        for (const VectorTarget target : runnable) {
            if (vectorTargetName(target) == wanted) {
                return target;
            }
        }
    }
    return runnable.front();
}

} // namespace

std::atomic<size_t>& chosenCopyIndexCell() {
    static std::atomic<size_t> index{copyIndexOf(targetOfThisProcess())};
    return index;
}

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

void forceVectorTarget(VectorTarget target) {
    chosenCopyIndexCell().store(copyIndexOf(target != 0 ? target : targetOfThisProcess()),
                                std::memory_order_relaxed);
}

std::string vectorTargetName(VectorTarget target) {
    return lowercase(hwy::TargetName(target));
}

bool processorHasFusedMultiplyAdd() {
#if HWY_ARCH_X86
    return (hardwareTargets() & HWY_AVX2) != 0;
#elif HWY_ARCH_ARM_A64
    return true;
#else
    return false;
#endif
}

} // namespace yammle
