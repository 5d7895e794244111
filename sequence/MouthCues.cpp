// Mouth cues for a spoken line: which mouth shape to show from which sample on, for lip sync.
#include "sequence/MouthCues.h"

#include <algorithm>

namespace yammle {

namespace {

char onsetShape(SyllableOnset onset) {
    switch (onset) {
    case SyllableOnset::ClosedLips:
        return 'A';
    case SyllableOnset::TeethOnLip:
        return 'G';
    case SyllableOnset::Tongue:
        return 'H';
    case SyllableOnset::OtherConsonant:
        return 'B';
    case SyllableOnset::None:
        break;
    }
    return 0;
}

// Adds a shape from firstSample on, rounded to the cue grid; a later cue that starts on the
// same step replaces an earlier one, and a repeated shape extends the cue before it.
void startCue(std::vector<MouthCue>& cues, int32_t firstSample, char shape) {
    const int32_t start =
        (firstSample + CUE_STEP_SAMPLES / 2) / CUE_STEP_SAMPLES * CUE_STEP_SAMPLES;
    while (!cues.empty() && cues.back().firstSample >= start) {
        cues.pop_back();
    }
    if (!cues.empty() && cues.back().shape == shape) {
        return;
    }
    cues.push_back({start, 0, shape});
}

} // namespace

std::vector<MouthCue> mouthCues(const std::vector<SpokenUnit>& units, int32_t totalSamples) {
    std::vector<MouthCue> cues;
    startCue(cues, 0, 'X');
    // The mouth opens where a syllable sounds and rests where the line is silent.
    for (const SpokenUnit& spoken : units) {
        const int32_t soundLength = spoken.soundEndSample - spoken.soundFirstSample;
        if (spoken.unit.kind != LineUnit::Kind::Syllable || soundLength <= 0) {
            continue;
        }
        int32_t vowelStart = spoken.soundFirstSample;
        if (const char onset = onsetShape(spoken.unit.onset); onset != 0) {
            startCue(cues, spoken.soundFirstSample, onset);
            vowelStart += std::min(ONSET_SAMPLES, soundLength * 3 / 10);
        }
        startCue(cues, vowelStart, vowelMouthShape(spoken.report.presetNumber));
        startCue(cues, spoken.soundEndSample, 'X');
    }
    startCue(cues, totalSamples, 'X');
    // Nothing starts at or after the end of the sound, but the first cue.
    while (cues.size() > 1 && cues.back().firstSample >= totalSamples) {
        cues.pop_back();
    }
    for (size_t i = 0; i < cues.size(); ++i) {
        cues[i].endSample = i + 1 < cues.size() ? cues[i + 1].firstSample : totalSamples;
    }
    return cues;
}

} // namespace yammle
