// The Play command: a new planning unless in Repeat mode, then one playback.
#include "app/PlayCommand.h"

#include "sequence/SegmentPlanner.h"

namespace yammle {

bool playCommand(ProgramState& state, RandomSource& random, PlannerFeedback& feedback,
                 Player& player) {
    if (state.appState.repeatMode == 0) {
        planSequence(state, random, feedback);
        state.appState.playPosition = 0;
    }
    return player.play();
}

} // namespace yammle
