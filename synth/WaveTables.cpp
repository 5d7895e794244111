// The tables' bookkeeping: which table serves a request, within the capacity.
#include "synth/WaveTables.h"

#include "core/Prefault.h"

namespace yammle {

// Picks the table a request reads or extends and counts the added values against the capacity
// before the caller computes them; a request that may not be kept gets the momentary table,
// restarted from index 0.
WaveTables::WaveTable& WaveTables::tableFor(const WaveKey& key, size_t count) {
    const auto found = tables_.find(key);
    const size_t held = found != tables_.end() ? found->second.values.size() : 0;
    if (count <= held) {
        return found->second;
    }
    // Only the growth counts: with 1000 values held, extending a table from 300 to 500 needs a
    // capacity of 1200.
    if (heldValues_ - held + count > capacityValues_) {
        return momentaryTable(count);
    }
    if (found == tables_.end() && key.kind == WaveKind::EnvelopeGain) {
        if (envelopesRequested_.insert(key).second ||
            envelopeValues_ + count > ENVELOPE_CAPACITY_VALUES) {
            return momentaryTable(count);
        }
        envelopeValues_ += count;
    }
    heldValues_ += count - held;
    WaveTable& table = found != tables_.end() ? found->second : tables_[key];
    reserveMapped(table.values, count);
    return table;
}

void WaveTables::reserve(size_t count) {
    reserveMapped(momentary_.values, count);
    reserveMapped(workspace_, count);
}

WaveTables::WaveTable& WaveTables::momentaryTable(size_t count) {
    // Emptied so that values() fills from index 0 again, which the phase of 0 set below has to
    // match.
    momentary_.values.clear();
    reserveMapped(momentary_.values, count);
    momentary_.nextPhase = 0.0;
    return momentary_;
}

} // namespace yammle
