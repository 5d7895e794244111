// What the C library's opaque handles hold.
#pragma once

#include "audio/SampleSource.h"
#include "capi/SoundReader.h"
#include "file/VoiceFile.h"
#include "sequence/LineStream.h"
#include "sequence/SegmentScratch.h"
#include "sequence/SpokenLine.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace yammle::capi {

// A line's stream as the reader's source.
class LineSource : public SampleSource {
  public:
    explicit LineSource(LineStream& stream) : stream_(stream) {}
    size_t read(std::span<double> out) override { return stream_.read(out); }

  private:
    LineStream& stream_;
};

} // namespace yammle::capi

struct yammle_voice {
    yammle::Voice voice;
};

// A line is drawn whole when it is opened and rendered a few syllables at a time as it is read:
// members that refer to others come after them.
struct yammle_line {
    yammle::DrawnLine drawn;
    yammle::SegmentScratch scratch = yammle::SegmentScratch::withoutKeptTables();
    std::optional<yammle::LineStream> stream;
    std::optional<yammle::capi::LineSource> source;
    yammle::capi::SoundReader sound;
    uint32_t seed = 0;
};

// A babble is planned whole when it is opened; its samples are read from memory.
struct yammle_babble {
    std::vector<double> samples;
    std::optional<yammle::BufferSource> source;
    yammle::capi::SoundReader sound;
};
