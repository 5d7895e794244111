// Segment synthesis: one segment length in, one finished voice segment in the SegmentBuffer.
#include "synth/SegmentSynthesizer.h"

#include "core/Constants.h"
#include "synth/EffectChain.h"
#include "synth/FormantResonator.h"
#include "synth/NoteTable.h"
#include "synth/SourceWave.h"
#include "synth/VowelPreset.h"

#include <array>

namespace yammle {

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

// Runs the three resonators over a run of the source wave and writes their mix, the second
// formant subtracted, to the same run of the segment. The resonators work on local copies so
// that their state stays in registers; resonators that share a gain share their input.
void mixFormants(std::span<const double> source, std::span<double> run,
                 std::array<FormantResonator, 3>& resonators, const FormantState& formants) {
    FormantResonator first = resonators[0];
    FormantResonator second = resonators[1];
    FormantResonator third = resonators[2];
    const int32_t gain1 = formants.gain1Percent;
    const int32_t gain2 = formants.gain2Percent;
    const int32_t gain3 = formants.gain3Percent;
    for (size_t i = 0; i < run.size(); ++i) {
        const double input1 = resonatorInput(source[i], gain1);
        const double input2 = gain2 == gain1 ? input1 : resonatorInput(source[i], gain2);
        const double input3 = gain3 == gain1 ? input1 : resonatorInput(source[i], gain3);
        const double y1 = first.process(input1);
        const double y2 = second.process(input2);
        const double y3 = third.process(input3);
        run[i] = (y1 - y2 + y3) / 3.0;
    }
    resonators = {first, second, third};
}

// Fills the segment (already sized) with the source wave at noteHz through the three
// resonators, gliding as formants say; path says how the source wave's sines are evaluated.
void renderVoice(std::span<double> samples, double noteHz, FormantState& formants,
                 WaveTables& tables, MathPath path) {
    const auto n = static_cast<int32_t>(samples.size()) - 1;
    const std::span<const double> source =
        sourceWave(tables, noteHz / SAMPLE_RATE, samples.size(), path);

    std::array<FormantResonator, 3> resonators;
    tuneResonators(resonators, formants);

    // Glide steps fall on samples 220, 440, ... up to the change point; the new coefficients
    // already apply to the sample the step falls on. Between steps the coefficients hold.
    int32_t runStart = 0;
    int32_t nextStep = GLIDE_STEP_SAMPLES;
    while (runStart <= n) {
        const bool stepAhead = nextStep <= formants.changePoint;
        const int32_t runEnd = stepAhead ? nextStep : n + 1;
        const auto offset = static_cast<size_t>(runStart);
        const auto length = static_cast<size_t>(runEnd - runStart);
        mixFormants(source.subspan(offset, length), samples.subspan(offset, length), resonators,
                    formants);
        if (stepAhead) {
            advanceGlide(formants);
            tuneResonators(resonators, formants);
            nextStep += GLIDE_STEP_SAMPLES;
        }
        runStart = runEnd;
    }
}

std::span<double> sizeSegment(int32_t n, SegmentBuffer& segment) {
    segment.samples.resize(static_cast<size_t>(n) + 1);
    segment.segmentLastIndex = n;
    return segment.segment();
}

double drawNote(const GeneratorSettings& settings, RandomSource& random) {
    const int32_t noteIndex = randomRange(random, nearestNoteIndex(settings.freqFromHz),
                                          nearestNoteIndex(settings.freqToHz));
    return NOTE_TABLE.at(static_cast<size_t>(noteIndex));
}

// The paths' sines lie within an ulp of each other, and a finished segment keeps their
// differences within about 3e-13. Some filters magnify them: a low-pass removes most of the
// voice but not the differences (up to 8.5e-13 over 13,000 segments), and a band-pass with a
// feedback above this one resonates with them (up to 1.2e-10). Gentler band-passes stayed
// within 4e-13.
constexpr double LARGEST_BAND_PASS_FEEDBACK_ON_VECTOR_PATH = 4.0;

// The path a segment with this chain takes: the scalar one where its filter would magnify the
// paths' differences towards 1e-12, the given one elsewhere.
MathPath pathForChain(const EffectChainParameters& chain, MathPath path) {
    if (!chain.filter.has_value()) {
        return path;
    }
    const bool magnifying =
        chain.filter->mode == FilterMode::LowPass ||
        filterCoefficients(*chain.filter).feedback > LARGEST_BAND_PASS_FEEDBACK_ON_VECTOR_PATH;
    return magnifying ? MathPath::Scalar : path;
}

// The chain's draws, which follow the voice's and need no sample, and the path they allow.
void drawChain(DrawnSegment& drawn, const GeneratorSettings& settings, RandomSource& random,
               MathPath path) {
    drawn.chain = drawEffectChain(settings, random);
    drawn.path = pathForChain(drawn.chain, path);
}
} // namespace

SegmentReport DrawnSegment::report() const {
    return {noteHz, formants.presetNumber, chain.applied()};
}

DrawnSegment drawSegment(int32_t n, const GeneratorSettings& settings, RandomSource& random,
                         MathPath path) {
    DrawnSegment drawn;
    drawn.n = n;
    drawn.noteHz = drawNote(settings, random);
    chooseVowelPreset(n, drawn.formants, random);
    drawChain(drawn, settings, random, path);
    return drawn;
}

void renderUpToFilter(std::span<double> samples, DrawnSegment& drawn, WaveTables& tables) {
    renderVoice(samples, drawn.noteHz, drawn.formants, tables, drawn.path);
    applyChainUpToFilter(samples, drawn.chain, tables, drawn.path);
}

void finishAfterFilter(std::span<double> samples, const DrawnSegment& drawn) {
    applyChainAfterFilter(samples, drawn.chain, drawn.path);
}

double synthesizeVoice(int32_t n, const GeneratorSettings& settings, FormantState& formants,
                       SegmentBuffer& segment, RandomSource& random, MathPath path) {
    const std::span<double> samples = sizeSegment(n, segment);
    const double noteHz = drawNote(settings, random);
    chooseVowelPreset(n, formants, random);
    renderVoice(samples, noteHz, formants, segment.tables, path);
    return noteHz;
}

namespace {
// The draws of synthesizeSpokenSegment: the change point for the given preset, then the chain.
DrawnSegment drawSpokenSegment(int32_t n, const SpokenChoice& choice,
                               const GeneratorSettings& settings, RandomSource& random,
                               MathPath path) {
    DrawnSegment drawn;
    drawn.n = n;
    drawn.noteHz = choice.noteHz;
    chooseChangePoint(n, choice.presetNumber, drawn.formants, random);
    drawChain(drawn, settings, random, path);
    return drawn;
}

// Renders a drawn segment, its whole chain, into the segment buffer; formants end as the glide
// left them.
SegmentReport renderIntoBuffer(DrawnSegment& drawn, FormantState& formants,
                               SegmentBuffer& segment) {
    const std::span<double> samples = sizeSegment(drawn.n, segment);
    renderVoice(samples, drawn.noteHz, drawn.formants, segment.tables, drawn.path);
    applyEffectChain(samples, drawn.chain, segment.tables, drawn.path);
    formants = drawn.formants;
    return drawn.report();
}
} // namespace

SegmentReport synthesizeSegment(int32_t n, const GeneratorSettings& settings,
                                FormantState& formants, SegmentBuffer& segment,
                                RandomSource& random, MathPath path) {
    DrawnSegment drawn = drawSegment(n, settings, random, path);
    return renderIntoBuffer(drawn, formants, segment);
}

SegmentReport synthesizeSpokenSegment(int32_t n, const SpokenChoice& choice,
                                      const GeneratorSettings& settings, FormantState& formants,
                                      SegmentBuffer& segment, RandomSource& random, MathPath path) {
    DrawnSegment drawn = drawSpokenSegment(n, choice, settings, random, path);
    return renderIntoBuffer(drawn, formants, segment);
}

} // namespace yammle
