// A sound brought to another rate once, however many passes go through it.
#include "audio/ResampledPass.h"

#include "audio/Resampler.h"

#include <utility>

namespace yammle {

// Gives repeated passes the same converted samples. The first call runs played through a resampler
// and stores the blocks while handing them on; once a complete sound is held, later calls replay
// it and leave played alone.
ResampledPass::ResampledPass(SoundPass played, int32_t fromRateHz, int32_t toRateHz)
    : played(std::move(played)), fromRateHz(fromRateHz), toRateHz(toRateHz) {}

bool ResampledPass::operator()(const LoudnessBlockHandler& onBlock) {
    return keptWhole ? replay(onBlock) : convert(onBlock);
}

bool ResampledPass::convert(const LoudnessBlockHandler& onBlock) {
    const auto keptMax = static_cast<size_t>(KEPT_SECONDS_MAX * toRateHz);
    kept.clear();
    size_t keptCount = 0;
    bool keeping = true;
    const LoudnessBlockHandler keepAndHandOn = [&](std::span<const double> block) {
        keptCount += block.size();
        // keptCount only grows, so once past the limit (1440000 samples at 48000 Hz) keeping stays
        // false and the stored blocks are released in mid-pass.
        keeping = keeping && keptCount <= keptMax;
        if (keeping) {
            kept.emplace_back(block.begin(), block.end());
        } else {
            kept = {};
        }
        return onBlock(block);
    };
    // Made anew for each pass, since its filter state and sample counts belong to one run.
    StreamingResampler resampler(fromRateHz, toRateHz);
    const bool passed = resampler.open() && played([&](std::span<const double> block) {
                            return resampler.feed(block, keepAndHandOn);
                        }) &&
                        resampler.finish(keepAndHandOn);
    lastError = passed ? "" : resampler.error();
    // A pass that stopped early leaves only part of the sound, which must not be replayed as the
    // whole.
    keptWhole = passed && keeping;
    if (!keptWhole) {
        kept = {};
    }
    return passed;
}

bool ResampledPass::replay(const LoudnessBlockHandler& onBlock) const {
    std::vector<double> block;
    for (const std::vector<float>& keptBlock : kept) {
        block.assign(keptBlock.begin(), keptBlock.end());
        if (!onBlock(block)) {
            return false;
        }
    }
    return true;
}

} // namespace yammle
