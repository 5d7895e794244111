// Every built-in voice speaking a statement, a question and an exclamation, checked against the
// samples it gives: the mouth rests exactly where the line is silent and opens where it sounds,
// no syllable starts or ends with a click, the pitch heard is the note the syllable event gives,
// statements fall 2 to 5 semitones (or stay on one note), a question's last syllable lies at
// least 2 semitones above the one before, and an exclamation is 2 dB louder.
#include "capi/PitchMeasure.h"
#include "yammle/yammle.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

constexpr double RATE_HZ = 44100.0;
constexpr int64_t FRAME = 441;         // the mouth cues' grid: 10 ms
constexpr float SILENCE_LEVEL = 0.01F; // −40 dBFS
constexpr int64_t EDGE_FRAMES = 4;     // a tenth of a millisecond on either side of a silence

struct SpokenLine {
    std::vector<float> samples;
    std::vector<yammle_event> events;

    [[nodiscard]] std::vector<yammle_event> ofKind(yammle_event_kind kind) const {
        std::vector<yammle_event> found;
        std::copy_if(events.begin(), events.end(), std::back_inserter(found),
                     [kind](const yammle_event& event) { return event.kind == kind; });
        return found;
    }

    [[nodiscard]] float peak(int64_t first, int64_t end) const {
        float largest = 0.0F;
        for (int64_t i = std::max<int64_t>(first, 0);
             i < std::min<int64_t>(end, static_cast<int64_t>(samples.size())); ++i) {
            largest = std::max(largest, std::abs(samples[static_cast<size_t>(i)]));
        }
        return largest;
    }
};

SpokenLine speak(const char* voiceName, const std::string& text) {
    yammle_voice* voice = nullptr;
    EXPECT_EQ(yammle_voice_from_name(voiceName, &voice), YAMMLE_OK);
    yammle_line* line = nullptr;
    EXPECT_EQ(yammle_line_open(voice, text.data(), text.size(), nullptr, &line), YAMMLE_OK);
    SpokenLine spoken;
    spoken.samples.resize(static_cast<size_t>(yammle_line_frames(line)));
    EXPECT_EQ(yammle_line_read(line, spoken.samples.data(), spoken.samples.size()),
              spoken.samples.size());
    size_t count = 0;
    const yammle_event* events = yammle_line_events(line, &count);
    spoken.events.assign(events, events + count);
    yammle_line_free(line);
    yammle_voice_free(voice);
    return spoken;
}

double semitones(double fromHz, double toHz) {
    return 12.0 * std::log2(toHz / fromHz);
}

// Every 10 ms frame a rest cue covers is silent; a frame an open cue covers is silent nowhere
// but at a cue's edge, where a syllable fades in or out.
void expectMouthFollowsTheSound(const SpokenLine& line) {
    for (const yammle_event& cue : line.ofKind(YAMMLE_EVENT_MOUTH)) {
        for (int64_t frame = cue.frame; frame + FRAME <= cue.frame + cue.length_frames;
             frame += FRAME) {
            const bool silent = line.peak(frame, frame + FRAME) < SILENCE_LEVEL;
            if (cue.mouth_shape == 'X') {
                EXPECT_TRUE(silent) << "a rest cue on sound at frame " << frame;
            } else {
                EXPECT_FALSE(silent) << "an open mouth on silence at frame " << frame;
            }
        }
    }
    for (const yammle_event& pause : line.ofKind(YAMMLE_EVENT_PAUSE)) {
        EXPECT_EQ(line.peak(pause.frame, pause.frame + pause.length_frames), 0.0F);
    }
}

// Where sound meets a silence of at least a frame, it fades: its last or first tenth of a
// millisecond is below −40 dBFS, where a cut would jump from the sound's level to nothing.
void expectNoClicks(const SpokenLine& line) {
    const auto& samples = line.samples;
    for (size_t i = 0; i < samples.size();) {
        if (samples[i] != 0.0F) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < samples.size() && samples[end] == 0.0F) {
            ++end;
        }
        if (end - i >= static_cast<size_t>(FRAME)) {
            const auto first = static_cast<int64_t>(i);
            const auto last = static_cast<int64_t>(end);
            EXPECT_LT(line.peak(first - EDGE_FRAMES, first), SILENCE_LEVEL) << "end at " << i;
            EXPECT_LT(line.peak(last, last + EDGE_FRAMES), SILENCE_LEVEL) << "start at " << end;
        }
        i = end;
    }
}

// The pitch heard in the middle of each syllable whose effects keep a clear period is its note.
void expectPitchIsTheNote(const SpokenLine& line) {
    constexpr uint32_t BLURRING = YAMMLE_EFFECT_CHORUS | YAMMLE_EFFECT_METALLIC |
                                  YAMMLE_EFFECT_FILTER | YAMMLE_EFFECT_DISTORT;
    for (const yammle_event& syllable : line.ofKind(YAMMLE_EVENT_SYLLABLE)) {
        if ((syllable.effects & BLURRING) != 0) {
            continue;
        }
        const auto middle =
            std::span<const float>(line.samples)
                .subspan(static_cast<size_t>(syllable.frame + syllable.length_frames * 3 / 10),
                         static_cast<size_t>(syllable.length_frames * 4 / 10));
        const std::optional<double> heardHz = measurePitchHz(middle, RATE_HZ);
        ASSERT_TRUE(heardHz);
        EXPECT_NEAR(semitones(syllable.note_hz, *heardHz), 0.0, 0.5)
            << "syllable at " << syllable.frame << ": " << syllable.note_hz << " Hz";
    }
}

std::vector<double> notesOf(const SpokenLine& line) {
    std::vector<double> notes;
    for (const yammle_event& syllable : line.ofKind(YAMMLE_EVENT_SYLLABLE)) {
        notes.push_back(syllable.note_hz);
    }
    return notes;
}

TEST(VoiceCharacterTest, EveryVoiceSpeaksInCharacterAndItsMouthFollowsItsSound) {
    for (const char* const* name = yammle_voice_names(); *name != nullptr; ++name) {
        SCOPED_TRACE(*name);
        const SpokenLine statement = speak(*name, "We are going to the market now.");
        const SpokenLine question = speak(*name, "Are we going to the market now?");
        const SpokenLine exclaimed = speak(*name, "We are going to the market now!");
        for (const SpokenLine* line : {&statement, &question, &exclaimed}) {
            expectMouthFollowsTheSound(*line);
            expectNoClicks(*line);
            expectPitchIsTheNote(*line);
        }
        const std::vector<double> statementNotes = notesOf(statement);
        const double fall = semitones(statementNotes.back(), statementNotes.front());
        if (fall != 0.0) {
            EXPECT_GE(fall, 1.95);
            EXPECT_LE(fall, 5.05);
        }
        const std::vector<double> questionNotes = notesOf(question);
        EXPECT_GE(semitones(questionNotes[questionNotes.size() - 2], questionNotes.back()), 1.95);
        const float statementPeak =
            statement.peak(0, static_cast<int64_t>(statement.samples.size()));
        const float exclaimedPeak =
            exclaimed.peak(0, static_cast<int64_t>(exclaimed.samples.size()));
        EXPECT_NEAR(20.0 * std::log10(exclaimedPeak / statementPeak), 2.0, 0.1);
    }
}

} // namespace

} // namespace yammle
