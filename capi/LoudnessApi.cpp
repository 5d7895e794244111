// The C library's loudness normalisation of a buffer the caller holds.
#include "audio/Loudness.h"
#include "capi/ErrorState.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

using namespace yammle;
using namespace yammle::capi;

namespace {

// Brings a caller's float samples to a target loudness in place. The arguments are checked, the
// sound is passed to the loudness search in blocks of doubles, and the gain it finds is then
// multiplied into the buffer. The samples are not written until the measurement has succeeded, and
// result is filled only when the call returns YAMMLE_OK.
constexpr int32_t RATE_LOW_HZ = 8000;
constexpr int32_t RATE_HIGH_HZ = 192000;
// The floats are measured a block at a time as doubles.
constexpr size_t MEASURE_BLOCK = 8192;

} // namespace

extern "C" yammle_status yammle_normalize_loudness(float* samples, size_t frames,
                                                   int32_t sample_rate_hz, double target_lufs,
                                                   yammle_loudness_result* result) {
    return guarded([&] {
        if (samples == nullptr && frames > 0) {
            return nullArgument("samples");
        }
        if (sample_rate_hz < RATE_LOW_HZ || sample_rate_hz > RATE_HIGH_HZ) {
            return fail(YAMMLE_ERROR_OUT_OF_RANGE, "The sample rate is " +
                                                       std::to_string(sample_rate_hz) +
                                                       " Hz; it must be from 8000 to 192000 Hz.");
        }
        // The negated range also refuses NaN, which fails both comparisons.
        if (!(target_lufs >= YAMMLE_LOUDNESS_LUFS_MIN && target_lufs <= YAMMLE_LOUDNESS_LUFS_MAX)) {
            return fail(YAMMLE_ERROR_OUT_OF_RANGE, "The loudness target is " +
                                                       numberText(target_lufs) +
                                                       " LUFS; it must be from -60 to -5 LUFS.");
        }
        const std::span<float> sound(samples, frames);
        std::vector<double> block;
        // Each call walks the sound from its first sample, so the pass can be repeated. 20000
        // frames arrive as blocks of 8192, 8192 and 3616; a handler that returns false ends the
        // pass, which then returns false itself.
        const SoundPass pass = [&](const LoudnessBlockHandler& onBlock) {
            for (size_t first = 0; first < sound.size(); first += MEASURE_BLOCK) {
                const auto part =
                    sound.subspan(first, std::min(MEASURE_BLOCK, sound.size() - first));
                block.assign(part.begin(), part.end());
                if (!onBlock(block)) {
                    return false;
                }
            }
            return true;
        };
        const std::optional<LoudnessGain> gain =
            findLoudnessGain(pass, sample_rate_hz, target_lufs);
        if (!gain) {
            return fail(YAMMLE_ERROR_INTERNAL, "The loudness could not be measured.");
        }
        // A sound without a measured loudness keeps its samples, and the call still succeeds with
        // the result's first field 0.
        if (gain->measured) {
            const double factor = gain->factor();
            for (float& sample : sound) {
                sample = static_cast<float>(sample * factor);
            }
        }
        if (result != nullptr) {
            *result = {gain->measured ? 1 : 0, gain->peakLimited ? 1 : 0, gain->gainDb,
                       gain->reachedLufs};
        }
        return YAMMLE_OK;
    });
}
