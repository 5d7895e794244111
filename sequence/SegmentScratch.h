// The per-segment scratch that sequence assembly owns: a SegmentBuffer and its wave tables.
#pragma once

#include "synth/SegmentBuffer.h"

namespace yammle {

// Every segment rewrites all of it, so it can outlive a planning: a batch that plans with one
// scratch reuses the segment's memory instead of taking fresh pages for every sequence.
struct SegmentScratch {
    SegmentBuffer segment;
};

} // namespace yammle
