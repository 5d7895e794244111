// An audio sprite: the sequences of a batch in one sound file, a gap of silence between them,
// and a JSON manifest beside it saying where each one lies.
#pragma once

#include "audio/SpriteLayout.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ReportedFiles.h"
#include "file/SpriteManifest.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace yammle {

// The manifest's name: the sound file's name with ".json" in place of its extension.
[[nodiscard]] std::filesystem::path spriteManifestPath(const std::filesystem::path& soundPath);

// Collects the sequences of one render in memory, then writes the sound file and the manifest
// (to request.manifestPath).
class AudioSprite {
  public:
    explicit AudioSprite(const RenderRequest& request);

    // Appends one sequence's played samples, resampled and normalised like a file of its own,
    // after a gap when it is not the first. seed and settings: those its planning began with.
    [[nodiscard]] bool add(std::span<const double> played, uint32_t seed,
                           const GeneratorSettings& settings, Console& console,
                           RunNotices& notices);

    // Writes the sound file, then the manifest.
    [[nodiscard]] bool write(Console& console);

  private:
    const RenderRequest& request;
    SpriteLayout layout;
    std::vector<double> samples;
    SpriteManifest manifest;
};

} // namespace yammle
