// Forcing a vector target reaches the kernels: each target's copy reports its own width, and
// the width decides how many runs go side by side.
#include "synth/LanePolicy.h"

#include "core/VectorTargets.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace yammle {

namespace {

TEST(LanePolicy, EachForcedTargetRunsItsOwnKernels) {
    const std::map<std::string, size_t> lanesOf = {
        {"avx3", 8}, {"avx2", 4}, {"neon", 2}, {"scalar", 1}};
    for (const VectorTarget target : runnableVectorTargets()) {
        const std::string name = vectorTargetName(target);
        SCOPED_TRACE(name);
        forceVectorTarget(target);
        ASSERT_TRUE(lanesOf.contains(name));
        EXPECT_EQ(vectorLanes(), lanesOf.at(name));
        EXPECT_EQ(filterLanes(), vectorLanes());
        EXPECT_EQ(voiceLanes(), vectorLanes() >= 4 ? vectorLanes() : 1);
    }
    forceVectorTarget(0);
    EXPECT_EQ(vectorTargetName(runnableVectorTargets().front()) == "scalar", vectorLanes() == 1);
}

} // namespace

} // namespace yammle
