// `yammle voice blips NAME -o DIR`: one short blip file per letter group of a voice.
#include "cli/VoiceBlipsSubcommand.h"

#include "cli/ReportedFiles.h"
#include "cli/VoiceChoice.h"
#include "core/RandomSource.h"
#include "file/OutputBatch.h"
#include "sequence/LineCheck.h"
#include "sequence/LineSeed.h"

#include <system_error>

namespace yammle {

namespace {

// The samples of the blip of the group's letter, where it sounds, and the trailing element.
SequenceBuffer groupBlip(const Voice& voice, const BlipGroup& group) {
    // The group's letter becomes a one-character line in UTF-8, and this same text feeds both the
    // seed and the line check.
    const std::string text = encodeUtf8(std::u32string(1, group.letter));
    LineSettings reading = voice.line;
    // Set before the seed is taken and the line is drawn, so both see this rate and the voice's
    // own blip rate has no effect here.
    reading.blipsPerSecond = BLIP_RATE_DEFAULT;
    // Each group starts a generator of its own, so the draws of one blip do not depend on which
    // groups were made before it.
    MersenneRandomSource random(lineSeed(text, voice.settings, reading));
    DrawnLine drawn = drawLine(checkLine(text, MarkupMode::None, LineCut::Blips).units, reading,
                               voice.settings, random);
    std::vector<double> line(static_cast<size_t>(drawn.totalSamples));
    SegmentScratch scratch;
    renderLine(drawn, line, scratch);
    // syllableUnits holds indexes into units. A line without a syllable makes at() throw
    // std::out_of_range, which main reports as a failure.
    const SpokenUnit& blip = drawn.units.at(drawn.syllableUnits.at(0));
    // A half-open range: a sound from sample 100 to end 500 copies samples 100 to 499, which is
    // 400 samples.
    SequenceBuffer samples(line.begin() + blip.soundFirstSample,
                           line.begin() + blip.soundEndSample);
    // The element that SequenceBuffer carries beyond its played samples. runVoiceBlips takes it
    // off again with size() - 1, which therefore cannot go below zero.
    samples.push_back(0.0);
    return samples;
}

} // namespace

std::filesystem::path blipFileName(const std::filesystem::path& folder, const BlipGroup& group) {
    return folder / ("blip-" + std::string(group.name) + ".wav");
}

ExitCode runVoiceBlips(const VoiceBlipsRequest& request, Console& console) {
    const VoiceLookup lookup = lookUpVoiceAndReport(request.nameOrPath, console);
    if (!lookup.voice) {
        return lookup.failure;
    }
    // The whole set is checked before the folder is made or a blip is drawn, so a clash on the
    // last name still leaves the disk untouched.
    for (const BlipGroup& group : BLIP_GROUPS) {
        const std::filesystem::path path = blipFileName(request.outputFolder, group);
        std::error_code error;
        // symlink_status does not follow links, so a link whose target is gone also counts as a
        // file in the way. A folder that does not exist yet gives not_found and passes.
        if (std::filesystem::symlink_status(path, error).type() !=
            std::filesystem::file_type::not_found) {
            console.message("yammle: " + path.string() +
                            " already exists; voice blips replaces no file (remove the blip "
                            "files or choose another folder)");
            return ExitCode::BadInput;
        }
    }
    std::error_code error;
    // The result is judged by error, not by the return value, which is also false when the folder
    // was already there.
    std::filesystem::create_directories(request.outputFolder, error);
    if (error) {
        reportCannotWrite(request.outputFolder, error.message(), console);
        return ExitCode::Failure;
    }
    // All the files or none: they go into place together once each is written.
    OutputBatch batch(OutputBatch::OnStop::AllOrNone);
    RunNotices notices;
    for (const BlipGroup& group : BLIP_GROUPS) {
        const SequenceBuffer samples = groupBlip(*lookup.voice, group);
        if (!writeOutputOrReport(blipFileName(request.outputFolder, group), OutputKind::Wav,
                                 AudioFormat{}, samples, static_cast<int32_t>(samples.size() - 1),
                                 console, notices, &batch)) {
            // Leaves before putInPlaceOrReport, the step that the files already written to the
            // batch are waiting for.
            return ExitCode::Failure;
        }
    }
    return putInPlaceOrReport(batch, console) ? ExitCode::Success : ExitCode::Failure;
}

} // namespace yammle
