// A batch's sequences planned a few at a time and rendered together.
#include "sequence/PlanningPool.h"

#include "core/RandomSource.h"
#include "core/SequenceLength.h"
#include "synth/VoiceRendering.h"

namespace yammle {

namespace {
// Sequences are drawn until they hold segments enough for four full groups of lanes (on a
// processor that renders one voice at a time, a sequence is rendered as soon as it is drawn), or
// this many samples (16 MiB of buffers), whichever comes first.
constexpr size_t POOL_GROUPS = 4;
constexpr size_t POOL_SAMPLES = size_t{1} << 21;
} // namespace

PlanningPool::PlanningPool(const ProgramState& start, SegmentScratch& scratch)
    : startSettings_(start.settings), startAppState_(start.appState),
      startBuffer_(start.sequenceBuffer), scratch_(scratch) {}

std::span<PlanningPool::Planning> PlanningPool::planNext(std::span<const uint32_t> seeds,
                                                         int32_t durationMs) {
    const size_t poolSegments = POOL_GROUPS * voiceLanes();
    std::vector<DrawnSequence> drawn;
    size_t segments = 0;
    size_t samples = 0;
    size_t planned = 0;
    while (planned < seeds.size() && segments < poolSegments && samples < POOL_SAMPLES) {
        if (planned == plannings_.size()) {
            plannings_.emplace_back();
        }
        Planning& planning = plannings_[planned];
        // A fresh start's buffer, in the slot's memory.
        planning.state.sequenceBuffer.assign(startBuffer_.begin(), startBuffer_.end());
        planning.state.settings = startSettings_;
        planning.state.appState = startAppState_;
        setLengthFromDuration(planning.state.settings, planning.state.appState, durationMs);
        planning.settingsAtStart = planning.state.settings;
        MersenneRandomSource random(seeds[planned]);
        drawn.push_back(drawSequence(planning.state, random, planning.feedback, planning.crossing));
        segments += drawn.back().jobs.size();
        samples += static_cast<size_t>(planning.state.appState.totalSamples);
        ++planned;
    }
    renderDrawnSequences(drawn, scratch_.segment.tables);
    for (size_t k = 0; k < planned; ++k) {
        plannings_[k].segments = std::move(drawn[k].segments);
    }
    return std::span<Planning>(plannings_).first(planned);
}

} // namespace yammle
