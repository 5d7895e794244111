// A batch's sequences planned a few at a time and rendered together.
#include "sequence/PlanningPool.h"

#include "core/SequenceLength.h"
#include "synth/VoiceRendering.h"

#include <utility>

namespace yammle {

namespace {
// Sequences are drawn until they hold segments enough for four full groups of lanes (on a
// processor that renders one voice at a time, a sequence is rendered as soon as it is drawn), or
// this many samples (16 MiB of buffers), whichever comes first.
constexpr size_t POOL_GROUPS = 4;
constexpr size_t POOL_SAMPLES = size_t{1} << 21;
} // namespace

PlanningPool::PlanningPool(const ProgramState& start, SegmentScratch& scratch)
    : startSettings_(start.settings), startAppState_(start.appState), scratch_(scratch),
      plannings_(1) {
    plannings_.front().state.sequenceBuffer = start.sequenceBuffer;
}

std::span<PlanningPool::Planning> PlanningPool::planNext(int32_t most, int32_t durationMs,
                                                         RandomSource& random) {
    // The next planning goes on in the buffer of the last one handed out, as plannings in a row
    // of one state do: its resize leaves the trailing element as theirs would.
    if (planned_ > 1) {
        std::swap(plannings_.front().state.sequenceBuffer,
                  plannings_[planned_ - 1].state.sequenceBuffer);
    }
    const size_t poolSegments = POOL_GROUPS * voiceLanes();
    std::vector<DrawnSequence> drawn;
    size_t segments = 0;
    size_t samples = 0;
    planned_ = 0;
    while (static_cast<int32_t>(planned_) < most && segments < poolSegments &&
           samples < POOL_SAMPLES) {
        if (planned_ == plannings_.size()) {
            plannings_.emplace_back();
        }
        Planning& planning = plannings_[planned_];
        planning.state.settings = startSettings_;
        planning.state.appState = startAppState_;
        setLengthFromDuration(planning.state.settings, planning.state.appState, durationMs);
        planning.settingsAtStart = planning.state.settings;
        drawn.push_back(drawSequence(planning.state, random, planning.feedback, planning.crossing));
        segments += drawn.back().jobs.size();
        samples += static_cast<size_t>(planning.state.appState.totalSamples);
        ++planned_;
    }
    renderDrawnSequences(drawn, scratch_.segment.tables);
    for (size_t k = 0; k < planned_; ++k) {
        plannings_[k].segments = std::move(drawn[k].segments);
        if (k > 0) {
            carryTrailingElement(plannings_[k - 1].state.sequenceBuffer,
                                 plannings_[k].state.sequenceBuffer);
        }
    }
    return std::span<Planning>(plannings_).first(planned_);
}

} // namespace yammle
