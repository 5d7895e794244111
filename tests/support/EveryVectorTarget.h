// Runs a check once on every vector target this processor runs (AVX-512, AVX2 and the
// baseline's one lane on x86-64; NEON and one lane on ARM), forcing each in turn, and tells
// which targets ran.
#pragma once

#include "core/VectorTargets.h"

#include <iostream>
#include <string>

#include <gtest/gtest.h>

namespace yammle {

template <typename Check> void onEveryVectorTarget(Check&& check) {
    std::string ran;
    for (const VectorTarget target : runnableVectorTargets()) {
        forceVectorTarget(target);
        const std::string name = vectorTargetName(target);
        {
            SCOPED_TRACE("vector target " + name);
            check();
        }
        ran += (ran.empty() ? "" : " ") + name;
    }
    forceVectorTarget(0);
    ::testing::Test::RecordProperty("vector_targets", ran);
    std::cout << "[ targets  ] " << ran << '\n';
}

} // namespace yammle
