// The per-segment scratch that sequence assembly owns: a SegmentBuffer and its wave tables.
#pragma once

#include "synth/SegmentBuffer.h"

namespace yammle {

// Every segment rewrites all of it, so it can outlive a planning: a batch that plans with one
// scratch reuses the segment's memory instead of taking fresh pages for every sequence.
struct SegmentScratch {
    SegmentBuffer segment;

    // A scratch whose wave tables keep nothing: every value is computed where it is read, in
    // memory that is reused. For a process that plans one sequence and ends, whose tables would
    // all be fresh pages that the sequence alone rereads too seldom to repay.
    [[nodiscard]] static SegmentScratch withoutKeptTables() {
        SegmentScratch scratch;
        scratch.segment.tables = WaveTables(0);
        return scratch;
    }
};

} // namespace yammle
