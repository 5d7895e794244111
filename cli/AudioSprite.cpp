// An audio sprite: the sequences of a batch in one sound file, a gap of silence between them,
// and a JSON manifest beside it saying where each one lies.
#include "cli/AudioSprite.h"

#include "file/AudioFileWriter.h"
#include "file/SequenceOutput.h"
#include "file/SpriteManifest.h"
#include "file/TextFile.h"

namespace yammle {

std::filesystem::path spriteManifestPath(const std::filesystem::path& soundPath) {
    std::filesystem::path manifest = soundPath;
    return manifest.replace_extension(".json");
}

AudioSprite::AudioSprite(const RenderRequest& request)
    : request(request), layout(request.spriteGapMs, request.format.sampleRateHz) {}

bool AudioSprite::add(std::span<const double> played, uint32_t seed,
                      const GeneratorSettings& settings, Console& console, RunNotices& notices) {
    const int32_t index = manifest.babbleCount() + 1;
    const int64_t offset = layout.startBabble(samples);
    OutputGain gain;
    std::string error;
    if (!appendStandardAudio(played, request.format, samples, gain, error)) {
        reportCannotWrite(request.outputPath, error, console);
        return false;
    }
    reportLoudness(request.outputPath, request.format, gain.loudness, console, notices);
    reportClipFreeGain(request.outputPath, request.format.sampleRateHz, gain.clipFreeGain, console,
                       notices);

    const SpritePlace place = layout.place(offset, static_cast<int64_t>(samples.size()));
    // The names of the files the batch would otherwise be written to, without the extension.
    const std::string name =
        batchFileName(request.outputPath, index, request.count).stem().string();
    manifest.add(name, place, seed, settings);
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
    const std::filesystem::path& manifestPath = request.manifestPath;
    // The sound file alone counts among the outputs a stop signal tells of.
    std::string error;
    const SpriteSound sound{request.outputPath.filename().string(), request.format.sampleRateHz,
                            static_cast<int64_t>(samples.size()), request.spriteGapMs,
                            layout.gapSamples()};
    if (!writeTextFile(manifestPath, manifest.text(sound), error, &files, FileRole::Companion)) {
        reportCannotWrite(manifestPath, error, console);
        return false;
    }
    return putInPlaceOrReport(files, console);
}

} // namespace yammle
