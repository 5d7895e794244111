// Segment synthesis: one segment length in, one finished voice segment in the SegmentBuffer.
#include "synth/SegmentSynthesizer.h"

#include "app/Constants.h"
#include "synth/EffectChain.h"
#include "synth/FormantResonator.h"
#include "synth/NoteTable.h"
#include "synth/SourceWave.h"
#include "synth/VowelPreset.h"

#include <array>

namespace {
void tuneResonators(std::array<FormantResonator, 3>& resonators, const FormantState& formants) {
    resonators[0].tune(formants.f1Hz, formants.bw1Hz);
    resonators[1].tune(formants.f2Hz, formants.bw2Hz);
    resonators[2].tune(formants.f3Hz, formants.bw3Hz);
}

void advanceGlide(FormantState& formants) {
    formants.f1Hz = formants.f1Hz + formants.f1StepHz;
    formants.f2Hz = formants.f2Hz + formants.f2StepHz;
    formants.f3Hz = formants.f3Hz + formants.f3StepHz;
    formants.bw1Hz = formants.bw1Hz + formants.bw1StepHz;
    formants.bw2Hz = formants.bw2Hz + formants.bw2StepHz;
    formants.bw3Hz = formants.bw3Hz + formants.bw3StepHz;
}

// The resonator input: half the source at the resonator's gain, in this order of operations.
double resonatorInput(double source, int32_t gainPercent) {
    return source * 0.5 * gainPercent / 100.0;
}
} // namespace

double synthesizeVoice(int32_t n, const GeneratorSettings& settings, FormantState& formants,
                       SegmentBuffer& segment, RandomSource& random) {
    segment.samples.resize(static_cast<size_t>(n) + 1);
    segment.segmentLastIndex = n;

    const int32_t noteIndex = randomRange(random, nearestNoteIndex(settings.freqFromHz),
                                          nearestNoteIndex(settings.freqToHz));
    const double noteHz = NOTE_TABLE.at(static_cast<size_t>(noteIndex));
    SourceWave source(noteHz / SAMPLE_RATE);

    chooseVowelPreset(n, formants, random);
    std::array<FormantResonator, 3> resonators;
    tuneResonators(resonators, formants);

    // Glide steps fall on samples 220, 440, ... up to the change point; the new coefficients
    // already apply to the sample the step falls on.
    int32_t glideCounter = -1;
    for (int32_t i = 0; i <= n; ++i) {
        if (i <= formants.changePoint && ++glideCounter == GLIDE_STEP_SAMPLES) {
            advanceGlide(formants);
            tuneResonators(resonators, formants);
            glideCounter = 0;
        }
        const double x = source.next();
        const double y1 = resonators[0].process(resonatorInput(x, formants.gain1Percent));
        const double y2 = resonators[1].process(resonatorInput(x, formants.gain2Percent));
        const double y3 = resonators[2].process(resonatorInput(x, formants.gain3Percent));
        // The second formant is subtracted.
        segment.samples[static_cast<size_t>(i)] = (y1 - y2 + y3) / 3.0;
    }
    return noteHz;
}

SegmentReport synthesizeSegment(int32_t n, const GeneratorSettings& settings,
                                FormantState& formants, SegmentBuffer& segment,
                                RandomSource& random) {
    SegmentReport report;
    report.noteHz = synthesizeVoice(n, settings, formants, segment, random);
    report.presetNumber = formants.presetNumber;
    report.effects = runEffectChain(segment.segment(), settings, random);
    return report;
}
