// The Play command: plans a new sequence unless in Repeat mode, then plays it.
#pragma once

#include "core/ProgramState.h"
#include "core/RandomSource.h"
#include "playback/Player.h"
#include "sequence/PlannerFeedback.h"

namespace yammle {

// Plays the sequence in memory as it stands, for durationMs from playPosition, and marks
// that a sequence has been played. Returns player.play(): false means an audio error was
// reported and the program must end.
[[nodiscard]] bool playSequence(ProgramState& state, Player& player);

// With repeatMode 0, plans a new sequence and rewinds playPosition to 0; in Repeat mode the
// sequence in memory plays on from where the last playback stopped. Then playSequence.
[[nodiscard]] bool playCommand(ProgramState& state, RandomSource& random, PlannerFeedback& feedback,
                               Player& player);

} // namespace yammle
