// A batch's sequences planned a few at a time and rendered together.
#pragma once

#include "core/ProgramState.h"
#include "sequence/SegmentPlanner.h"
#include "sequence/ShorteningRecorder.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace yammle {

// Plans a batch's sequences, each from a fresh start with its own seed and the requested
// duration: the same draws and buffers as that many lone plannings would make. A few sequences
// are drawn before any is rendered, so that the segments of all of them share the lanes: a
// sequence alone seldom has enough segments of like length to fill them.
class PlanningPool {
  public:
    struct Planning {
        ProgramState state; // its own buffer; settings and length as its planning left them
        GeneratorSettings settingsAtStart;
        std::vector<PlannedSegment> segments;
        ShorteningRecorder feedback;
        CrossingBuffer crossing; // where its segment that crosses the end is rendered
    };

    // start: the fresh state every planning starts from. The wave tables are the scratch's.
    PlanningPool(const ProgramState& start, SegmentScratch& scratch);

    // Plans and renders the next sequences, one for each of the first seeds (as many as the pool
    // holds), each of durationMs, and returns them in order. They hold until the next call.
    [[nodiscard]] std::span<Planning> planNext(std::span<const uint32_t> seeds, int32_t durationMs);

  private:
    GeneratorSettings startSettings_;
    AppState startAppState_;
    SequenceBuffer startBuffer_;
    SegmentScratch& scratch_;
    // The slots, reused from call to call with their memory.
    std::vector<Planning> plannings_;
};

} // namespace yammle
