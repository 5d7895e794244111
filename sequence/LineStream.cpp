// A drawn line rendered a few syllables at a time, in order, into the caller's blocks.
#include "sequence/LineStream.h"

#include "sequence/SegmentRendering.h"
#include "synth/VoiceRendering.h"

#include <algorithm>

namespace yammle {

LineStream::LineStream(DrawnLine& line, SegmentScratch& scratch) : line_(line), scratch_(scratch) {
    size_t longest = 0;
    for (const size_t unit : line_.syllableUnits) {
        longest = std::max(longest, static_cast<size_t>(line_.units[unit].length));
    }
    const size_t lanes = voiceLanes();
    slots_.reserve(lanes * longest);
    slotStart_.reserve(lanes);
    rendering_.reserve(lanes);
    jobs_.reserve(lanes);
    prepareToRender(scratch_.segment.tables, longest);
    if (!line_.syllables.empty()) {
        renderGroup(0);
    }
}

void LineStream::renderGroup(size_t first) {
    // The first syllable alone, so that the line starts soon; then groups that double up to as
    // many syllables as render side by side in the lanes, so that streaming costs about what
    // rendering the whole line does.
    const size_t end = std::min(line_.syllables.size(), first + groupSize_);
    groupSize_ = std::min(groupSize_ * 2, voiceLanes());
    slotStart_.clear();
    size_t total = 0;
    for (size_t k = first; k < end; ++k) {
        slotStart_.push_back(total);
        total += static_cast<size_t>(line_.units[line_.syllableUnits[k]].length);
    }
    slots_.resize(total);
    const auto slotOf = [&](size_t k) {
        const size_t length = static_cast<size_t>(line_.units[line_.syllableUnits[k]].length);
        return std::span<double>(slots_).subspan(slotStart_[k - first], length);
    };
    // Rendering moves a drawn segment's formants along their glide, so copies are rendered and
    // the line can be streamed again.
    rendering_.assign(line_.syllables.begin() + static_cast<std::ptrdiff_t>(first),
                      line_.syllables.begin() + static_cast<std::ptrdiff_t>(end));
    jobs_.clear();
    for (size_t k = first; k < end; ++k) {
        jobs_.push_back(syllableJob(slotOf(k), rendering_[k - first], line_.finishes[k]));
    }
    renderSegments(jobs_, scratch_.segment.tables);
    for (size_t k = first; k < end; ++k) {
        finishSyllable(slotOf(k), line_.finishes[k]);
    }
    groupFirst_ = first;
    groupEnd_ = end;
}

size_t LineStream::read(std::span<double> out) {
    size_t written = 0;
    while (written < out.size() && unit_ < line_.units.size()) {
        const SpokenUnit& unit = line_.units[unit_];
        const int64_t intoUnit = position_ - unit.firstSample;
        const bool syllable = unit.unit.kind == LineUnit::Kind::Syllable;
        const size_t count = static_cast<size_t>(
            std::min<int64_t>(unit.length - intoUnit, static_cast<int64_t>(out.size() - written)));
        const std::span<double> into = out.subspan(written, count);
        if (!syllable) {
            std::fill(into.begin(), into.end(), 0.0);
        } else {
            if (syllable_ >= groupEnd_) {
                renderGroup(syllable_);
            }
            const auto from = slots_.begin() +
                              static_cast<std::ptrdiff_t>(slotStart_[syllable_ - groupFirst_]) +
                              intoUnit;
            std::copy(from, from + static_cast<std::ptrdiff_t>(count), into.begin());
        }
        written += count;
        position_ += static_cast<int64_t>(count);
        if (position_ == unit.firstSample + unit.length) {
            syllable_ += syllable ? 1 : 0;
            ++unit_;
        }
    }
    return written;
}

} // namespace yammle
