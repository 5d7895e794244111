// The instruction sets the vector kernels are built for, and the one this process runs: every
// kernel family dispatches through the same choice, made once per process.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace yammle {

// A target as Highway numbers it (HWY_AVX3, HWY_AVX2, HWY_NEON, HWY_EMU128, ...).
using VectorTarget = int64_t;

// The targets this build holds kernels for and this processor runs, best first.
[[nodiscard]] std::vector<VectorTarget> runnableVectorTargets();

// The kernels run on the best runnable target, unless the environment variable
// YAMMLE_VECTOR_TARGET names another runnable one (for measuring the targets side by side).

// Makes the kernels run on target, one of runnableVectorTargets(), until the next call; 0 goes
// back to the best. For tests that run every kernel on every target.
void forceVectorTarget(VectorTarget target);

// A target's lower-case name ("avx3", "avx2", "neon", "emu128", ...).
[[nodiscard]] std::string vectorTargetName(VectorTarget target);

// Whether the processor itself has fused multiply-add, whatever target is forced: SLEEF's
// deterministic functions need it.
[[nodiscard]] bool processorHasFusedMultiplyAdd();

} // namespace yammle
