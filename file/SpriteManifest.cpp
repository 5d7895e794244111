// The manifest of an audio sprite: where each babble lies in the sound file, by name, in samples
// and in milliseconds, with the seed and settings it was made with.
#include "file/SpriteManifest.h"

#include "file/JsonText.h"
#include "file/SettingsJson.h"

namespace yammle {

namespace {

using Json = nlohmann::ordered_json;

} // namespace

void SpriteManifest::add(const std::string& name, const SpritePlace& place, uint32_t seed,
                         const GeneratorSettings& settings) {
    sprite[name] = Json::array({place.offsetMs, place.durationMs});
    babbles.push_back(Json{{"name", name},
                           {"index", babbleCount() + 1},
                           {"offsetSamples", place.offsetSamples},
                           {"lengthSamples", place.lengthSamples},
                           {"offsetMs", place.offsetMs},
                           {"durationMs", place.durationMs},
                           {"seed", seed},
                           {"settings", settingsToJson(settings)}});
}

std::string SpriteManifest::text(const SpriteSound& sound) const {
    const Json manifest{{"file", sound.fileName},
                        {"sampleRateHz", sound.sampleRateHz},
                        {"totalSamples", sound.totalSamples},
                        {"gapMs", sound.gapMs},
                        {"gapSamples", sound.gapSamples},
                        {"sprite", sprite},
                        {"babbles", babbles}};
    return jsonText(manifest, 2) + "\n";
}

} // namespace yammle
