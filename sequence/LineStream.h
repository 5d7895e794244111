// A drawn line rendered a few syllables at a time, in order, into the caller's blocks: its memory
// does not grow with the line's length, and once it is made, reading allocates nothing.
#pragma once

#include "sequence/SegmentScratch.h"
#include "sequence/SpokenLine.h"
#include "synth/UninitializedOnResize.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace yammle {

class LineStream {
  public:
    // The line and the scratch must outlive the stream. Rendering draws nothing, so a line can
    // be streamed any number of times, each time with the same samples as renderLine gives.
    // Takes the memory the line's longest syllables need and renders its first syllable, so that
    // the first read is quick.
    LineStream(DrawnLine& line, SegmentScratch& scratch);

    // Writes the next samples, at most out.size() of them, and returns how many: fewer only at
    // the line's end, 0 once it is reached. Allocates nothing, takes no lock and makes no
    // system call.
    size_t read(std::span<double> out);

  private:
    // Renders the syllables from `first` on, as many as the group size allows, into their slots.
    void renderGroup(size_t first);

    DrawnLine& line_;
    SegmentScratch& scratch_;
    // The rendered syllables of the group, one after another.
    std::vector<double, UninitializedOnResize<double>> slots_;
    std::vector<size_t> slotStart_;       // where each syllable of the group starts in slots_
    std::vector<DrawnSegment> rendering_; // copies of the group's drawn syllables
    std::vector<SegmentJob> jobs_;
    size_t groupSize_ = 1;  // the next group's; it doubles up to the lanes
    size_t groupFirst_ = 0; // the group's syllables: [groupFirst_, groupEnd_)
    size_t groupEnd_ = 0;
    size_t unit_ = 0;      // the unit that holds position_
    size_t syllable_ = 0;  // the syllables before unit_
    int64_t position_ = 0; // the next sample of the line
};

} // namespace yammle
