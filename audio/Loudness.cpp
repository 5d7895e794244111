// Loudness of standard audio as EBU R 128 defines it (ITU-R BS.1770 K-weighting and gating),
// measured with libebur128, and normalisation to a loudness target under a true-peak ceiling.
#include "audio/Loudness.h"

#include <cmath>
#include <ebur128.h>
#include <memory>

namespace yammle {

namespace {

constexpr double GATING_BLOCK_SECONDS = 0.4;

// The ceiling aimed at: 0.02 dB under TRUE_PEAK_CEILING_DBTP, far more than half a step of a
// 16-bit file adds to a peak near -1 dBFS (0.0005 dB).
constexpr double TRUE_PEAK_AIM_DBTP = TRUE_PEAK_CEILING_DBTP - 0.02;

struct StateDeleter {
    void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};

double decibels(double linear) {
    return linear > 0.0 ? 20.0 * std::log10(linear) : -HUGE_VAL;
}

} // namespace

struct LoudnessMeter::State {
    std::unique_ptr<ebur128_state, StateDeleter> meter;
};

LoudnessMeter::LoudnessMeter(int32_t sampleRateHz)
    : state(std::make_unique<State>()),
      blockLength(static_cast<size_t>(std::ceil(GATING_BLOCK_SECONDS * sampleRateHz))) {
    state->meter.reset(ebur128_init(1, static_cast<unsigned long>(sampleRateHz),
                                    EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK));
    failed = !state->meter;
}

LoudnessMeter::~LoudnessMeter() = default;

bool LoudnessMeter::add(std::span<const double> samples) {
    failed = failed || ebur128_add_frames_double(state->meter.get(), samples.data(),
                                                 samples.size()) != EBUR128_SUCCESS;
    sampleCount += samples.size();
    return !failed;
}

std::optional<LoudnessMeasurement> LoudnessMeter::finish() {
    const std::vector<double> padding(blockLength > sampleCount ? blockLength - sampleCount : 0,
                                      0.0);
    double truePeak = 0.0;
    LoudnessMeasurement measurement;
    if (!add(padding) ||
        ebur128_loudness_global(state->meter.get(), &measurement.integratedLufs) !=
            EBUR128_SUCCESS ||
        ebur128_loudness_range(state->meter.get(), &measurement.rangeLu) != EBUR128_SUCCESS ||
        ebur128_true_peak(state->meter.get(), 0, &truePeak) != EBUR128_SUCCESS) {
        return std::nullopt;
    }
    measurement.truePeakDbtp = decibels(truePeak);
    return measurement;
}

namespace {

// Measures the sound that pass goes through, raised by raisedDb; false when the pass failed.
bool measurePass(const SoundPass& pass, int32_t sampleRateHz, double raisedDb,
                 std::optional<LoudnessMeasurement>& measurement) {
    LoudnessMeter meter(sampleRateHz);
    const double gain = std::pow(10.0, raisedDb / 20.0);
    std::vector<double> raised;
    bool metered = true;
    const bool passed = pass([&](std::span<const double> block) {
        metered = metered && meter.add(raisedDb != 0.0 ? scaledBlock(block, gain, raised) : block);
        return true;
    });
    measurement = metered ? meter.finish() : std::nullopt;
    return passed;
}

} // namespace

std::span<const double> scaledBlock(std::span<const double> block, double gain,
                                    std::vector<double>& scratch) {
    scratch.assign(block.begin(), block.end());
    for (double& sample : scratch) {
        sample *= gain;
    }
    return scratch;
}

double LoudnessGain::factor() const {
    return measured ? std::pow(10.0, gainDb / 20.0) : 1.0;
}

std::optional<LoudnessGain> findLoudnessGain(const SoundPass& pass, int32_t sampleRateHz,
                                             double targetLufs) {
    std::optional<LoudnessMeasurement> measured;
    if (!measurePass(pass, sampleRateHz, 0.0, measured)) {
        return std::nullopt;
    }
    // Every gating block below the absolute gate: the loudness the sound would have without
    // that gate, found with the sound raised and taken back down by as much.
    if (measured && !std::isfinite(measured->integratedLufs) &&
        measured->truePeakDbtp >= QUIETEST_MEASURED_DBTP) {
        const double raisedDb = -measured->truePeakDbtp;
        std::optional<LoudnessMeasurement> raised;
        if (!measurePass(pass, sampleRateHz, raisedDb, raised)) {
            return std::nullopt;
        }
        measured->integratedLufs = raised ? raised->integratedLufs - raisedDb : -HUGE_VAL;
    }
    LoudnessGain result;
    if (!measured || !std::isfinite(measured->integratedLufs) ||
        !std::isfinite(measured->truePeakDbtp)) {
        return result;
    }
    result.measured = true;
    result.gainDb = targetLufs - measured->integratedLufs;
    const double peakRoomDb = TRUE_PEAK_AIM_DBTP - measured->truePeakDbtp;
    if (measured->truePeakDbtp + result.gainDb > TRUE_PEAK_CEILING_DBTP) {
        result.gainDb = peakRoomDb;
        result.peakLimited = true;
    }
    result.reachedLufs = measured->integratedLufs + result.gainDb;
    return result;
}

LoudnessGain normalizeLoudness(std::vector<double>& samples, int32_t sampleRateHz,
                               double targetLufs) {
    const SoundPass pass = [&samples](const LoudnessBlockHandler& onBlock) {
        return onBlock(samples);
    };
    const LoudnessGain result =
        findLoudnessGain(pass, sampleRateHz, targetLufs).value_or(LoudnessGain{});
    const double gain = result.factor();
    for (double& sample : samples) {
        sample *= gain;
    }
    return result;
}

} // namespace yammle
