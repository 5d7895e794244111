// A sound brought to another rate once, however many passes go through it.
#include "audio/ResampledPass.h"

#include "audio/Resampler.h"

#include <algorithm>
#include <utility>

namespace yammle {

ResampledPass::ResampledPass(SoundPass played, int32_t fromRateHz, int32_t toRateHz)
    : played(std::move(played)), fromRateHz(fromRateHz), toRateHz(toRateHz) {}

bool ResampledPass::operator()(const LoudnessBlockHandler& onBlock) {
    return keptWhole ? replay(onBlock) : convert(onBlock);
}

bool ResampledPass::convert(const LoudnessBlockHandler& onBlock) {
    const auto keptMax = static_cast<size_t>(KEPT_SECONDS_MAX * toRateHz);
    kept.clear();
    bool keeping = true;
    const LoudnessBlockHandler keepAndHandOn = [&](std::span<const double> block) {
        keeping = keeping && kept.size() + block.size() <= keptMax;
        if (keeping) {
            kept.insert(kept.end(), block.begin(), block.end());
        }
        return onBlock(block);
    };
    StreamingResampler resampler(fromRateHz, toRateHz);
    const bool passed = resampler.open() && played([&](std::span<const double> block) {
                            return resampler.feed(block, keepAndHandOn);
                        }) &&
                        resampler.finish(keepAndHandOn);
    lastError = passed ? "" : resampler.error();
    keptWhole = passed && keeping;
    if (!keptWhole) {
        kept = {};
    }
    return passed;
}

bool ResampledPass::replay(const LoudnessBlockHandler& onBlock) const {
    constexpr size_t BLOCK_SAMPLES = 8192;
    std::vector<double> block;
    for (size_t first = 0; first < kept.size(); first += BLOCK_SAMPLES) {
        const size_t end = std::min(kept.size(), first + BLOCK_SAMPLES);
        block.assign(kept.begin() + static_cast<std::ptrdiff_t>(first),
                     kept.begin() + static_cast<std::ptrdiff_t>(end));
        if (!onBlock(block)) {
            return false;
        }
    }
    return true;
}

} // namespace yammle
