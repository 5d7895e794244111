// The one way a kernel built for every target is called. A kernel's file exports it with
// YAMMLE_EXPORT(Kernel), a table of its copies in Highway's order of targets, and calls it with
// YAMMLE_DISPATCH(Kernel)(arguments): the copy of the target this process chose (see
// VectorTargets.h). Only Highway's headers are needed: the choice is the program's own, made
// from what the C library already knows of the processor, so that no library has to measure
// anything when the program starts.
#pragma once

#include <atomic>
#include <cstddef>
#include <hwy/highway.h>

namespace yammle {

// Where the index of the chosen target's copy in every kernel's table is kept: chosen at the
// first call, and changed only by tests that force a target.
[[nodiscard]] std::atomic<size_t>& chosenCopyIndexCell();

// The index, read at every call of a kernel, so kept at hand.
[[nodiscard]] inline size_t chosenCopyIndex() {
    static std::atomic<size_t>& cell = chosenCopyIndexCell();
    return cell.load(std::memory_order_relaxed);
}

} // namespace yammle

#if (HWY_TARGETS & (HWY_TARGETS - 1)) == 0
// A build for one target has one copy of each kernel.
#define YAMMLE_EXPORT(KERNEL) HWY_EXPORT(KERNEL)
#define YAMMLE_DISPATCH(KERNEL) HWY_STATIC_DISPATCH(KERNEL)
#else
#define YAMMLE_EXPORT(KERNEL)                                                                      \
    static decltype(&HWY_STATIC_DISPATCH(KERNEL))                                                  \
        const KERNEL##Copies[HWY_MAX_DYNAMIC_TARGETS + 2] = {&HWY_STATIC_DISPATCH(KERNEL),         \
                                                             HWY_CHOOSE_TARGET_LIST(KERNEL),       \
                                                             HWY_CHOOSE_FALLBACK(KERNEL)}
#define YAMMLE_DISPATCH(KERNEL) (*(KERNEL##Copies[::yammle::chosenCopyIndex()]))
#endif
