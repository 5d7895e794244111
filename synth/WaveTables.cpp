// The tables' bookkeeping: which table serves a request, within the capacity.
#include "synth/WaveTables.h"

#include "core/Prefault.h"

namespace yammle {

WaveTables::WaveTable& WaveTables::tableFor(const WaveKey& key, size_t count) {
    const auto found = tables_.find(key);
    const size_t held = found != tables_.end() ? found->second.values.size() : 0;
    if (count <= held) {
        return found->second;
    }
    if (heldValues_ - held + count > capacityValues_) {
        momentary_.values.clear();
        reserveMapped(momentary_.values, count);
        momentary_.nextPhase = 0.0;
        return momentary_;
    }
    heldValues_ += count - held;
    WaveTable& table = found != tables_.end() ? found->second : tables_[key];
    reserveMapped(table.values, count);
    return table;
}

// Room for count values, taken at its exact size with its pages mapped at once, before the
// values held are copied in: every value of it is written straight away.
void WaveTables::reserveMapped(TableValues& values, size_t count) {
    if (values.capacity() >= count) {
        return;
    }
    TableValues grown;
    grown.reserve(count);
    prefaultForWriting(grown.data(), count * sizeof(double));
    grown.assign(values.begin(), values.end());
    values.swap(grown);
}

} // namespace yammle
