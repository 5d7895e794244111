// What PulseAudio's own client loses at the start of a stream: the yardstick for the player's.
#pragma once

#include "support/RecordingMatch.h"
#include "support/SoundServer.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>

namespace yammle {

// How many more samples than `pacat` a playback may lose at its start: 5 ms.
constexpr size_t MOST_LOST_BEYOND_PACAT = 220;

// Starts a sound server of its own in folder with a sink that treats rewinds as said, starts
// its recorder as said, plays samples (written to the sink all at once) with `pacat` and
// matches the recording against them. Nothing when the server, the recorder or `pacat`
// failed. The caller's own server, if any, should be gone: this one takes over
// XDG_RUNTIME_DIR and HOME.
[[nodiscard]] std::optional<RecordingMatch> matchPacatPlayback(const std::filesystem::path& folder,
                                                               SinkRewinds rewinds,
                                                               SoundServer::Recorder recorder,
                                                               std::span<const float> samples);

} // namespace yammle
