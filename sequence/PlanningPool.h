// A batch's sequences planned a few at a time and rendered together.
#pragma once

#include "core/ProgramState.h"
#include "core/RandomSource.h"
#include "sequence/SegmentPlanner.h"
#include "sequence/ShorteningRecorder.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace yammle {

// Plans a batch's sequences as that many plannings in a row with one state would, each from the
// requested duration: the same draws from the one random source, in the same order, and the same
// buffers, trailing elements included. A few sequences are drawn before any is rendered, so that
// the segments of all of them share the lanes: a sequence alone seldom has enough segments of
// like length to fill them.
class PlanningPool {
  public:
    struct Planning {
        ProgramState state; // its own buffer; settings and length as its planning left them
        GeneratorSettings settingsAtStart;
        std::vector<PlannedSegment> segments;
        ShorteningRecorder feedback;
        CrossingBuffer crossing; // where its segment that crosses the end is rendered
    };

    // start: the state the first planning starts from. The wave tables are the scratch's.
    PlanningPool(const ProgramState& start, SegmentScratch& scratch);

    // Plans and renders the next sequences, at most `most`, each of durationMs, and returns them
    // in order. They hold until the next call.
    [[nodiscard]] std::span<Planning> planNext(int32_t most, int32_t durationMs,
                                               RandomSource& random);

  private:
    GeneratorSettings startSettings_;
    AppState startAppState_;
    SegmentScratch& scratch_;
    // The slots, reused from call to call with their memory; the first holds the start's buffer.
    std::vector<Planning> plannings_;
    size_t planned_ = 0; // slots the last call filled
};

} // namespace yammle
