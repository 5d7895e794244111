// Values that depend only on a parameter and a sample's index within its segment: the source
// wave at a note, the tremolo's gain at a rate, the chorus's sweep at a rate, and the envelope's
// gains at a width over a segment of a given length. A batch meets the same notes, rates and
// segment lengths again and again, so a later segment reads what an earlier one computed.
#pragma once

#include "synth/UninitializedOnResize.h"
#include "synth/VectorMath.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <vector>

namespace yammle {

enum class WaveKind : uint8_t { SourceWave, TremoloGain, ChorusSweep, EnvelopeGain };

// What a table holds: the function, its parameter (a phase step, a rate or the envelope's width)
// and the path its sines or exponentials were taken on, since the paths' values differ in the
// last bits.
struct WaveKey {
    WaveKind kind = WaveKind::SourceWave;
    double parameter = 0.0;
    MathPath path = MathPath::Scalar;
    // The length of the segment the values are laid over, for the envelope, whose bell spans
    // its whole segment; 0 for the others, whose values do not depend on it.
    size_t segmentLength = 0;

    auto operator<=>(const WaveKey&) const = default;
};

class WaveTables {
  public:
    // About 32 MiB: a batch of 8 s sequences over the whole note range holds a few MiB.
    static constexpr size_t DEFAULT_CAPACITY_VALUES = size_t{1} << 22;
    // Of these, at most 1 MiB for the envelope's gains: the lengths a batch meets most are short
    // and come back early, and fit; a rare long one is computed where it is needed.
    static constexpr size_t ENVELOPE_CAPACITY_VALUES = size_t{1} << 17;

    // capacityValues limits the values kept over all tables; 0 keeps none.
    explicit WaveTables(size_t capacityValues = DEFAULT_CAPACITY_VALUES)
        : capacityValues_(capacityValues) {}

    // The first count values of key's function. fill(added, firstIndex, phase) computes the
    // values the table lacks: those from index firstIndex on into added, going on from phase (the
    // phase its generator reached after the value before, 0 at index 0), and returns the phase
    // after its last value. A table that would pass the capacity is not kept, nor the envelope's
    // gains at the first request of their key (many segment lengths occur once in a batch, and a
    // table read once would cost its fresh memory for nothing): the values are then computed from
    // index 0 into a table of the moment. The span holds until the next call.
    template <typename Fill>
    [[nodiscard]] std::span<const double> values(const WaveKey& key, size_t count, Fill&& fill) {
        WaveTable& table = tableFor(key, count);
        const size_t firstIndex = table.values.size();
        if (firstIndex < count) {
            table.values.resize(count);
            const std::span<double> added = std::span<double>(table.values).subspan(firstIndex);
            table.nextPhase = fill(added, firstIndex, table.nextPhase);
        }
        return {table.values.data(), count};
    }

    // Whether values came from a kept table, and so hold until that table grows, rather than from
    // the table of the moment, which the next request over the capacity overwrites.
    [[nodiscard]] bool kept(std::span<const double> values) const {
        return values.data() != momentary_.values.data();
    }

    // count values for an effect's own work, kept from segment to segment so that a segment
    // allocates nothing once a longer one has been rendered. Their contents are undefined; the
    // span holds until the next call.
    [[nodiscard]] std::span<double> workspace(size_t count) {
        if (workspace_.size() < count) {
            workspace_.resize(count);
        }
        return {workspace_.data(), count};
    }

    // Room for count values in the table of the moment and in the workspace, so that requests
    // of up to count values allocate nothing where no table is kept (a capacity of 0).
    void reserve(size_t count);

    // The values held over all tables.
    [[nodiscard]] size_t heldValues() const { return heldValues_; }

  private:
    // A table's values from index 0 on, and the phase its generator goes on from after the last.
    struct WaveTable {
        std::vector<double, UninitializedOnResize<double>> values;
        double nextPhase = 0.0;
    };

    WaveTable& tableFor(const WaveKey& key, size_t count);
    WaveTable& momentaryTable(size_t count);

    std::map<WaveKey, WaveTable> tables_;
    std::set<WaveKey> envelopesRequested_; // envelope keys requested before: the next is kept
    size_t envelopeValues_ = 0;            // the values of the kept envelope tables
    WaveTable momentary_;
    std::vector<double, UninitializedOnResize<double>> workspace_;
    size_t capacityValues_;
    size_t heldValues_ = 0;
};

} // namespace yammle
