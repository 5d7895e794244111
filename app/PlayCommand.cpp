// The Play command: a new planning unless in Repeat mode, then one playback.
#include "app/PlayCommand.h"

#include "sequence/SegmentPlanner.h"

namespace yammle {

bool playSequence(ProgramState& state, Player& player) {
    state.appState.hasSequence = 1;
    return player.play(state.sequenceBuffer, state.appState.playPosition,
                       state.settings.durationMs);
}

bool playCommand(ProgramState& state, RandomSource& random, PlannerFeedback& feedback,
                 Player& player) {
    if (state.appState.repeatMode == 0) {
        planSequence(state, random, feedback);
        state.appState.playPosition = 0;
    }
    return playSequence(state, player);
}

} // namespace yammle
