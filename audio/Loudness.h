// Loudness of standard audio as EBU R 128 defines it (ITU-R BS.1770 K-weighting and gating),
// measured with libebur128, and normalisation to a loudness target under a true-peak ceiling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace yammle {

// The true peak a normalised file may reach, in dBTP.
inline constexpr double TRUE_PEAK_CEILING_DBTP = -1.0;

// The quietest true peak of a sound that is measured, in dBTP; under it lies the noise of a
// silent 16-bit file (dither peaks near -85 dBTP), which is silence.
inline constexpr double QUIETEST_MEASURED_DBTP = -80.0;

struct LoudnessMeasurement {
    double integratedLufs = 0.0; // -infinity for silence
    double rangeLu = 0.0;        // loudness range (LRA)
    double truePeakDbtp = 0.0;   // -infinity for silence
};

// Measures mono samples at the given rate, fed block by block. A sound shorter than one 400 ms
// gating block is measured as if followed by silence up to 400 ms, so that every sound the
// renderer makes has an integrated loudness.
class LoudnessMeter {
  public:
    explicit LoudnessMeter(int32_t sampleRateHz);
    ~LoudnessMeter();
    LoudnessMeter(const LoudnessMeter&) = delete;
    LoudnessMeter& operator=(const LoudnessMeter&) = delete;

    [[nodiscard]] bool add(std::span<const double> samples);
    // Nothing when libebur128 failed.
    [[nodiscard]] std::optional<LoudnessMeasurement> finish();

  private:
    struct State;
    std::unique_ptr<State> state;
    size_t sampleCount = 0;
    size_t blockLength = 0;
    bool failed = false;
};

struct LoudnessGain {
    bool measured = false;    // false: nothing measurable (silence) or a failed measurement;
                              // the samples are left as they are
    double gainDb = 0.0;      // the gain applied
    double reachedLufs = 0.0; // the integrated loudness after the gain
    bool peakLimited = false; // the target would have put the true peak above the ceiling

    // The factor each sample is multiplied by.
    [[nodiscard]] double factor() const;
};

using LoudnessBlockHandler = std::function<bool(std::span<const double>)>;

// Hands every sample of a sound to onBlock in order, each time it is called; false when they
// could not all be handed over.
using SoundPass = std::function<bool(const LoudnessBlockHandler& onBlock)>;

// The gain that brings the sound that pass goes through to the target integrated loudness, or
// less where the true peak would otherwise exceed the ceiling (kept a little below it, so that
// rounding to whole steps in a PCM file cannot lift it over). A sound too quiet for any gating
// block to pass the absolute gate (-70 LUFS) is measured in a second pass, raised to a true peak
// of 0 dBTP, unless its true peak is under QUIETEST_MEASURED_DBTP. Nothing when a pass failed.
[[nodiscard]] std::optional<LoudnessGain> findLoudnessGain(const SoundPass& pass,
                                                           int32_t sampleRateHz, double targetLufs);

// The block with every sample multiplied by gain, made in scratch (kept from block to block so
// that a pass allocates once).
[[nodiscard]] std::span<const double> scaledBlock(std::span<const double> block, double gain,
                                                  std::vector<double>& scratch);

// Scales samples to the target integrated loudness (see findLoudnessGain).
[[nodiscard]] LoudnessGain normalizeLoudness(std::vector<double>& samples, int32_t sampleRateHz,
                                             double targetLufs);

} // namespace yammle
