// The one way a kernel built for every target is called: through Highway's dynamic dispatch,
// after the process has made its choice of target (see VectorTargets.h).
#pragma once

#include <hwy/highway.h>

namespace yammle {

// Reads YAMMLE_VECTOR_TARGET and applies it; true once done. Called once, through the guard
// below.
bool chooseVectorTargetOnce();

inline void applyVectorTargetChoice() {
    static const bool applied = chooseVectorTargetOnce();
    (void)applied;
}

} // namespace yammle

// The function KERNEL of the chosen target; KERNEL is exported from its file with HWY_EXPORT.
#define YAMMLE_DISPATCH(KERNEL) (::yammle::applyVectorTargetChoice(), HWY_DYNAMIC_DISPATCH(KERNEL))
