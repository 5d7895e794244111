// An audio sprite: the sequences of a batch in one sound file, a gap of silence between them,
// and a JSON manifest beside it saying where each one lies.
#include "cli/AudioSprite.h"

#include "cli/AudioFileWriter.h"
#include "cli/SequenceOutput.h"
#include "file/JsonText.h"
#include "file/SettingsJson.h"
#include "file/TextFile.h"

#include <cmath>

namespace yammle {

namespace {

using Json = nlohmann::ordered_json;

// Milliseconds of a sample position, exactly as the division gives them (not rounded), so that
// a player seeking to the time lands on the sample.
double millisecondsAt(int64_t samples, int32_t sampleRateHz) {
    return static_cast<double>(samples) * 1000.0 / sampleRateHz;
}

} // namespace

std::filesystem::path spriteManifestPath(const std::filesystem::path& soundPath) {
    std::filesystem::path manifest = soundPath;
    return manifest.replace_extension(".json");
}

AudioSprite::AudioSprite(const RenderRequest& request, uint32_t seed)
    : request(request), seed(seed),
      gapSamples(std::llround(static_cast<double>(request.spriteGapMs) *
                              request.format.sampleRateHz / 1000.0)) {}

bool AudioSprite::add(std::span<const double> played, const GeneratorSettings& settings,
                      Console& console, RunNotices& notices) {
    const auto index = static_cast<int32_t>(babbles.size()) + 1;
    if (index > 1) {
        samples.insert(samples.end(), static_cast<size_t>(gapSamples), 0.0);
    }
    const auto offset = static_cast<int64_t>(samples.size());
    LoudnessGain loudness;
    std::string error;
    if (!appendStandardAudio(played, request.format, samples, loudness, error)) {
        reportCannotWrite(request.outputPath, error, console);
        return false;
    }
    reportLoudness(request.outputPath, request.format, loudness, console, notices);

    const int32_t rate = request.format.sampleRateHz;
    const int64_t length = static_cast<int64_t>(samples.size()) - offset;
    // The names of the files the batch would otherwise be written to, without the extension.
    const std::string name =
        batchFileName(request.outputPath, index, request.count).stem().string();
    sprite[name] = Json::array({millisecondsAt(offset, rate), millisecondsAt(length, rate)});
    babbles.push_back(Json{{"name", name},
                           {"index", index},
                           {"offsetSamples", offset},
                           {"lengthSamples", length},
                           {"offsetMs", millisecondsAt(offset, rate)},
                           {"durationMs", millisecondsAt(length, rate)},
                           {"seed", seed},
                           {"settings", settingsToJson(settings)}});
    return true;
}

bool AudioSprite::write(Console& console) {
    // The sound file and its manifest are one output: both wait under their temporary names
    // until both are written, and a stop signal puts both into place or removes both.
    OutputBatch files(OutputBatch::OnStop::AllOrNone);
    AudioFileStream audio(request.outputPath, request.outputKind, request.format.sampleFormat,
                          request.format.sampleRateHz, &files);
    if (!audio.open() || !audio.write(samples) || !audio.finish()) {
        reportCannotWrite(request.outputPath, audio.error(), console);
        return false;
    }
    reportClipping(request.outputPath, audio.clippedCount(), request.format.sampleRateHz, console);
    const Json manifest{{"file", request.outputPath.filename().string()},
                        {"sampleRateHz", request.format.sampleRateHz},
                        {"totalSamples", samples.size()},
                        {"gapMs", request.spriteGapMs},
                        {"gapSamples", gapSamples},
                        {"sprite", sprite},
                        {"babbles", babbles}};
    const std::filesystem::path& manifestPath = request.manifestPath;
    // One line per member of the sprite map and per sequence. The sound file alone counts
    // among the outputs a stop signal tells of.
    std::string error;
    if (!writeTextFile(manifestPath, jsonText(manifest, 2) + "\n", error, &files,
                       FileRole::Companion)) {
        reportCannotWrite(manifestPath, error, console);
        return false;
    }
    return putInPlaceOrReport(files, console);
}

} // namespace yammle
