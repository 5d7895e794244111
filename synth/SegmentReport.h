// What one call of segment synthesis chose: the note, the vowel preset and the effects run.
#pragma once

#include <cstdint>

namespace yammle {

struct AppliedEffects {
    bool distort = false;
    bool filter = false;
    bool metallic = false;
    bool chorus = false;
    bool wobble = false;

    bool operator==(const AppliedEffects&) const = default;
};

struct SegmentReport {
    double noteHz = 0.0;
    int32_t presetNumber = 0;
    AppliedEffects effects;
};

} // namespace yammle
