// The manifest of an audio sprite: where each babble lies in the sound file, by name, in samples
// and in milliseconds, with the seed and settings it was made with.
#pragma once

#include "audio/SpriteLayout.h"
#include "core/GeneratorSettings.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace yammle {

// How the sprite's sound file is made, as the manifest states it.
struct SpriteSound {
    std::string fileName;
    int32_t sampleRateHz = 0;
    int64_t totalSamples = 0;
    int32_t gapMs = 0;
    int64_t gapSamples = 0;
};

class SpriteManifest {
  public:
    // The next babble, at place. name: the file's it would have had alone, without extension.
    void add(const std::string& name, const SpritePlace& place, uint32_t seed,
             const GeneratorSettings& settings);

    [[nodiscard]] int32_t babbleCount() const { return static_cast<int32_t>(babbles.size()); }

    // The document, one line per member of the sprite map and per babble.
    [[nodiscard]] std::string text(const SpriteSound& sound) const;

  private:
    nlohmann::ordered_json sprite = nlohmann::ordered_json::object();
    nlohmann::ordered_json babbles = nlohmann::ordered_json::array();
};

} // namespace yammle
