// A segment's voice: the source wave through the three gliding formant resonators, one voice at
// a time or several side by side in lanes.
#include "synth/VoiceRendering.h"

#include "core/Constants.h"
#include "synth/FormantResonator.h"
#include "synth/SourceWave.h"
#include "synth/VoiceLanes.h"
#include "synth/VowelPreset.h"

#include <algorithm>
#include <array>

namespace yammle {

namespace {
void advanceGlide(FormantState& formants) {
    formants.f1Hz = formants.f1Hz + formants.f1StepHz;
    formants.f2Hz = formants.f2Hz + formants.f2StepHz;
    formants.f3Hz = formants.f3Hz + formants.f3StepHz;
    formants.bw1Hz = formants.bw1Hz + formants.bw1StepHz;
    formants.bw2Hz = formants.bw2Hz + formants.bw2StepHz;
    formants.bw3Hz = formants.bw3Hz + formants.bw3StepHz;
}

// Room for the coefficients of a segment of count samples: the glide steps every
// GLIDE_STEP_SAMPLES samples up to its last sample at most, so it has at most count / step + 2
// runs.
size_t glideCoefficientRoom(size_t count) {
    return COEFFICIENTS_PER_RUN * (count / static_cast<size_t>(GLIDE_STEP_SAMPLES) + 2);
}

// The resonators' coefficients in each run of the glide, A, B and C of each resonator to a run,
// for a segment of count samples, written into room (at least glideCoefficientRoom(count)
// values). Glide steps fall on samples 220, 440, ... up to the change point; the new coefficients
// already apply to the sample the step falls on. formants end as the glide leaves them. Returns
// the values written.
std::span<const double> glideCoefficients(size_t count, FormantState& formants,
                                          std::span<double> room) {
    size_t written = 0;
    const auto appendRun = [&] {
        for (const ResonatorCoefficients& resonator :
             {tuneResonator(formants.f1Hz, formants.bw1Hz),
              tuneResonator(formants.f2Hz, formants.bw2Hz),
              tuneResonator(formants.f3Hz, formants.bw3Hz)}) {
            room[written++] = resonator.a;
            room[written++] = resonator.b;
            room[written++] = resonator.c;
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

// A job's voice for the lanes, its coefficients laid out in room.
VoiceInLane voiceInLane(const VoiceJob& job, std::span<const double> source,
                        std::span<double> room) {
    const std::span<const double> coefficients =
        glideCoefficients(job.samples.size(), *job.formants, room);
    return {source.data(),
            job.samples.data(),
            job.samples.size(),
            coefficients.data(),
            coefficients.size() / COEFFICIENTS_PER_RUN,
            GLIDE_STEP_SAMPLES,
            {job.formants->gain1Percent, job.formants->gain2Percent, job.formants->gain3Percent}};
}

// Renders the group's voices side by side, reading their source waves from the wave tables and
// laying their coefficients out in the tables' workspace.
void renderGroup(std::span<const VoiceJob> group, WaveTables& tables) {
    std::array<VoiceInLane, MOST_LANES> voices;
    const size_t room = glideCoefficientRoom(group.front().samples.size());
    const std::span<double> workspace = tables.workspace(room * group.size());
    for (size_t k = 0; k < group.size(); ++k) {
        const VoiceJob& job = group[k];
        // A kept table holds while the group runs: the longest voice of a note comes first, so
        // the rest of the group does not grow its table. A table of the moment is copied to the
        // voice's samples, since the next voice's request overwrites it.
        std::span<const double> source =
            sourceWave(tables, job.noteHz / SAMPLE_RATE, job.samples.size(), job.path);
        if (group.size() > 1 && !tables.kept(source)) {
            std::copy(source.begin(), source.end(), job.samples.begin());
            source = job.samples;
        }
        voices[k] = voiceInLane(job, source, workspace.subspan(room * k, room));
    }
    renderVoicesSideBySide(voices.data(), group.size());
}
} // namespace

void renderVoice(std::span<double> samples, double noteHz, FormantState& formants,
                 WaveTables& tables, MathPath path) {
    const VoiceJob job{samples, noteHz, &formants, path};
    renderGroup({&job, 1}, tables);
}

size_t voiceWorkspaceValues(size_t longestSamples) {
    return voiceLanes() * glideCoefficientRoom(longestSamples);
}

size_t fastestGroupSize(size_t totalSamples, size_t longestSamples) {
    const size_t lanes = voiceLanes();
    return lanes > 1 && lanesPay(totalSamples, longestSamples, lanes) ? lanes : 1;
}

void renderVoices(std::span<VoiceJob> jobs, WaveTables& tables, size_t groupSize) {
    groupSize = std::clamp<size_t>(groupSize, 1, vectorLanes());
    // Voices of like length side by side, so that few lanes wait for the longest; in place, so
    // that rendering allocates nothing.
    std::sort(jobs.begin(), jobs.end(), [](const VoiceJob& x, const VoiceJob& y) {
        return x.samples.size() > y.samples.size();
    });
    for (size_t start = 0; start < jobs.size(); start += groupSize) {
        renderGroup(jobs.subspan(start, std::min(groupSize, jobs.size() - start)), tables);
    }
}

} // namespace yammle
