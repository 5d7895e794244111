// A segment's voice: the source wave through the three gliding formant resonators, one voice at
// a time or several side by side in lanes.
#include "synth/VoiceRendering.h"

#include "core/Constants.h"
#include "synth/FormantResonator.h"
#include "synth/LaneGroups.h"
#include "synth/Lanes.h"
#include "synth/SourceWave.h"
#include "synth/VowelPreset.h"

#include <algorithm>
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

} // namespace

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

namespace {
// A, B and C of each of the three resonators.
constexpr size_t COEFFICIENTS_PER_RUN = 9;

// Room for the coefficients of a segment of count samples: the glide steps every
// GLIDE_STEP_SAMPLES samples up to its last sample at most, so it has at most count / step + 2
// runs.
size_t glideCoefficientRoom(size_t count) {
    return COEFFICIENTS_PER_RUN * (count / static_cast<size_t>(GLIDE_STEP_SAMPLES) + 2);
}

// The resonators' coefficients in each run of the glide, A, B and C of each resonator to a run,
// as renderVoice goes through them for a segment of count samples, written into room (at least
// glideCoefficientRoom(count) values); formants end as the glide leaves them. Returns the values
// written.
std::span<const double> glideCoefficients(size_t count, FormantState& formants,
                                          std::span<double> room) {
    std::array<FormantResonator, 3> resonators;
    size_t written = 0;
    const auto appendRun = [&] {
        tuneResonators(resonators, formants);
        for (const FormantResonator& resonator : resonators) {
            const std::array<double, 3> abc = resonator.coefficients();
            std::copy(abc.begin(), abc.end(), room.begin() + static_cast<std::ptrdiff_t>(written));
            written += abc.size();
        }
    };
    appendRun();
    const auto n = static_cast<int32_t>(count) - 1;
    for (int32_t runStart = 0, nextStep = GLIDE_STEP_SAMPLES;
         runStart <= n && nextStep <= formants.changePoint;
         runStart = nextStep, nextStep += GLIDE_STEP_SAMPLES) {
        advanceGlide(formants);
        appendRun();
    }
    return room.first(written);
}

#ifdef YAMMLE_HAVE_LANES
// Renders two to eight voices side by side, reading their source waves from the wave tables and
// laying their coefficients out in the tables' workspace.
void renderGroupInLanes(std::span<const VoiceJob> group, WaveTables& tables) {
    std::array<VoiceInLane, MOST_VOICE_LANES> voices;
    const size_t room = glideCoefficientRoom(group.front().samples.size());
    const std::span<double> workspace = tables.workspace(room * group.size());
    for (size_t k = 0; k < group.size(); ++k) {
        const VoiceJob& job = group[k];
        // A kept table holds while the group runs: the longest voice of a note comes first, so
        // the rest of the group does not grow its table.
        std::span<const double> source =
            sourceWave(tables, job.noteHz / SAMPLE_RATE, job.samples.size(), job.path);
        if (!tables.kept(source)) {
            std::copy(source.begin(), source.end(), job.samples.begin());
            source = job.samples;
        }
        const std::span<const double> coefficients =
            glideCoefficients(job.samples.size(), *job.formants, workspace.subspan(room * k, room));
        voices[k] = {
            source.data(),
            job.samples.data(),
            job.samples.size(),
            coefficients.data(),
            coefficients.size() / COEFFICIENTS_PER_RUN,
            GLIDE_STEP_SAMPLES,
            {job.formants->gain1Percent, job.formants->gain2Percent, job.formants->gain3Percent}};
    }
    renderVoicesEightLanes(voices.data(), group.size());
}
#endif
} // namespace

size_t voiceLanes() {
    return processorHasEightLanes() ? MOST_VOICE_LANES : 1;
}

size_t voiceWorkspaceValues(size_t longestSamples) {
    return voiceLanes() > 1 ? voiceLanes() * glideCoefficientRoom(longestSamples) : 0;
}

size_t fastestGroupSize(size_t totalSamples, size_t longestSamples) {
    return voiceLanes() == 8 && eightLanesPay(totalSamples, longestSamples) ? 8 : 1;
}

void renderVoices(std::span<VoiceJob> jobs, WaveTables& tables, size_t groupSize) {
    groupSize = std::clamp<size_t>(groupSize, 1, voiceLanes());
    // Voices of like length side by side, so that few lanes wait for the longest; in place, so
    // that rendering allocates nothing.
    std::sort(jobs.begin(), jobs.end(), [](const VoiceJob& x, const VoiceJob& y) {
        return x.samples.size() > y.samples.size();
    });
    for (size_t start = 0; start < jobs.size(); start += groupSize) {
        const size_t size = std::min(groupSize, jobs.size() - start);
#ifdef YAMMLE_HAVE_LANES
        if (size > 1) {
            renderGroupInLanes(jobs.subspan(start, size), tables);
            continue;
        }
#endif
        for (const VoiceJob& job : jobs.subspan(start, size)) {
            renderVoice(job.samples, job.noteHz, *job.formants, tables, job.path);
        }
    }
}

} // namespace yammle
