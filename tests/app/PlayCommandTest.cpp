// The Play command: a new planning from the start of the loop, or Repeat from where it stopped.
#include "app/PlayCommand.h"

#include "core/SequenceLength.h"
#include "playback/RecordingPortAudio.h"
#include "support/RecordingMatch.h"
#include "support/ReplayRandomSource.h"
#include "support/SilentPlannerFeedback.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// Presses Play against a recording PortAudio and compares the samples that reached the output with
// the sequence in the state. The tests differ mainly in their random source: a seeded generator
// where a planning is expected, and a replay source with no numbers where nothing may be drawn.
// Taking the played sound empties the recording, so it has to be done after each press, before the
// next one adds its own samples. The play position is checked alongside, as it carries over from
// one press to the next.
struct Session {
    ProgramState state;
    RecordingPortAudio portAudio;
    RecordingErrorHandler errorHandler;
    Player player{errorHandler, portAudio};
    SilentPlannerFeedback feedback;

    // The soundLength samples the output received since the last call after the player's
    // silent lead-in; the lead-in and the rest must be silence.
    [[nodiscard]] std::vector<float> soundPlayed(size_t soundLength) {
        std::vector<float> played;
        played.swap(portAudio.playedSamples);
        const auto leadIn = static_cast<size_t>(Player::LEAD_IN_FRAMES);
        // Strictly more, so that the silence check behind the sound has at least one sample to
        // look at.
        EXPECT_GT(played.size(), leadIn + soundLength);
        const auto isSilent = [](float s) { return s == 0.0F; };
        const auto soundStart = played.begin() + static_cast<std::ptrdiff_t>(leadIn);
        const auto soundEnd = soundStart + static_cast<std::ptrdiff_t>(soundLength);
        EXPECT_TRUE(std::all_of(played.begin(), soundStart, isSilent));
        EXPECT_TRUE(std::all_of(soundEnd, played.end(), isSilent));
        return {soundStart, soundEnd};
    }
};

TEST(PlayCommandTest, PlansANewSequenceAndPlaysItFromTheStart) {
    Session session;
    setLengthFromDuration(session.state.settings, session.state.appState, 200);
    session.state.appState.playPosition = 1234; // left by an earlier playback
    MersenneRandomSource random(7);

    ASSERT_TRUE(playCommand(session.state, random, session.feedback, session.player));

    const SequenceBuffer& sequence = session.state.sequenceBuffer;
    // 200 ms × 44.1 gives 8820 samples, plus the trailing element that is not part of the loop.
    ASSERT_EQ(sequence.size(), 8821U);
    EXPECT_EQ(session.soundPlayed(8820), loopSamples(sequence, 0, 8820));
    EXPECT_EQ(session.state.appState.playPosition, 0); // one past the last, wrapped
    EXPECT_EQ(session.state.appState.hasSequence, 1);
}

TEST(PlayCommandTest, RepeatDrawsNothingAndContinuesWhereThePlaybackStopped) {
    Session session;
    // 1001 elements are a loop of 1000 samples and the trailing element. The ramp gives each
    // sample a value of its own, so playback that starts or wraps one sample off does not match.
    SequenceBuffer sequence(1001);
    for (size_t i = 0; i < sequence.size(); ++i) {
        sequence[i] = static_cast<double>(i) / 1000.0;
    }
    session.state.sequenceBuffer = sequence;
    session.state.appState.repeatMode = 1;
    session.state.appState.playPosition = 700;
    session.state.settings.durationMs = 10; // 441 frames a press
    ReplayRandomSource noDraws({});

    ASSERT_TRUE(playCommand(session.state, noDraws, session.feedback, session.player));
    EXPECT_EQ(session.soundPlayed(441), loopSamples(sequence, 700, 441));
    // 700 + 441 = 1141 runs past the loop of 1000 and wraps to 141. The second press starts there
    // and ends at 582.
    EXPECT_EQ(session.state.appState.playPosition, 700 + 441 - 1000);
    ASSERT_TRUE(playCommand(session.state, noDraws, session.feedback, session.player));
    EXPECT_EQ(session.soundPlayed(441), loopSamples(sequence, 700 + 441, 441));
    EXPECT_EQ(session.state.appState.playPosition, 700 + 882 - 1000);

    EXPECT_EQ(session.state.sequenceBuffer, sequence);
}

TEST(PlayCommandTest, ReportsAnAudioFailureToItsCaller) {
    Session session;
    // Repeat keeps the planner out of the test, so the press goes straight to the output that
    // fails to open.
    session.state.appState.repeatMode = 1;
    session.portAudio.openResult = paInvalidDevice;
    ReplayRandomSource noDraws({});

    EXPECT_FALSE(playCommand(session.state, noDraws, session.feedback, session.player));
    EXPECT_EQ(session.errorHandler.reports, std::vector<std::string>{"Invalid device"});
}

} // namespace

} // namespace yammle
