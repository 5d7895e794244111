// `yammle render`: K presses of Play from a fresh start, each sequence written to a file.
#include "cli/RenderSubcommand.h"

#include "cli/AudioSprite.h"
#include "cli/FreshStart.h"
#include "cli/InterruptCleanup.h"
#include "cli/ReportedFiles.h"
#include "cli/VoiceSubcommand.h"
#include "core/SequenceLength.h"
#include "file/OutputFile.h"
#include "file/TimingsJson.h"
#include "sequence/BabbleSeeds.h"
#include "sequence/PlanningPool.h"

#include <memory>
#include <string>

namespace yammle {

namespace {

ExitCode cannotWrite(const std::filesystem::path& path, const std::string& reason,
                     Console& console) {
    reportCannotWrite(path, reason, console);
    return ExitCode::Failure;
}

// Plans and writes the sequences and the timings; with a batch, their regular files wait in it
// to be put into place.
ExitCode renderSequences(const RenderRequest& request, Console& console, OutputBatch* batch) {
    // The timings file is opened first, so that an unwritable name stops the run before any
    // sound file is written. It is not one of the output files a stop signal counts.
    std::unique_ptr<OutputFile> timings;
    if (request.timingsPath) {
        timings = std::make_unique<OutputFile>(*request.timingsPath, batch, FileRole::Companion);
        if (!timings->open() || !timings->write(timingsOpening())) {
            return cannotWrite(*request.timingsPath, timings->error(), console);
        }
    }

    const uint32_t seed = chooseSeed(request.generator, console);
    const std::vector<uint32_t> seeds = babbleSeeds(seed, request.count);
    ProgramState start;
    startFresh(start, request.generator.settings);
    // A lone sequence gains less from kept wave tables than their fresh pages cost it.
    SegmentScratch scratch =
        request.count == 1 ? SegmentScratch::withoutKeptTables() : SegmentScratch();
    // Each sequence starts afresh from the requested length with its own seed, so that a batch
    // does not shrink and any of its sequences can be rendered again alone.
    PlanningPool pool(start, scratch);
    RunNotices notices;
    std::unique_ptr<AudioSprite> sprite;
    if (request.sprite) {
        sprite = std::make_unique<AudioSprite>(request);
    }
    const int32_t fileSampleRateHz =
        request.outputKind == OutputKind::Sequence ? SAMPLE_RATE_HZ : request.format.sampleRateHz;

    for (int32_t index = 1; index <= request.count;) {
        for (PlanningPool::Planning& planning :
             pool.planNext(std::span<const uint32_t>(seeds).subspan(static_cast<size_t>(index - 1)),
                           request.generator.settings.durationMs)) {
            const uint32_t sequenceSeed = seeds[static_cast<size_t>(index - 1)];
            const ProgramState& state = planning.state;
            reportShortening(planning.feedback, request.count > 1 ? index : 0, console);

            const std::filesystem::path path =
                sprite ? request.outputPath
                       : batchFileName(request.outputPath, index, request.count);
            const std::span<const double> played(state.sequenceBuffer.data(),
                                                 static_cast<size_t>(state.appState.totalSamples));
            if (sprite
                    ? !sprite->add(played, sequenceSeed, planning.settingsAtStart, console, notices)
                    : !writeOutputOrReport(path, request.outputKind, request.format,
                                           state.sequenceBuffer, state.appState.totalSamples,
                                           console, notices, batch)) {
                return ExitCode::Failure;
            }
            if (timings) {
                const TimingsEntry entry{index,
                                         sequenceSeed,
                                         planning.settingsAtStart,
                                         state.settings.durationMs,
                                         state.appState.totalSamples,
                                         path.string(),
                                         fileSampleRateHz,
                                         planning.segments};
                if (!timings->write(timingsEntry(entry, index == 1))) {
                    return cannotWrite(*request.timingsPath, timings->error(), console);
                }
            }
            console.progress(index, request.count);
            ++index;
        }
    }
    console.endProgress();
    if (sprite && !sprite->write(console)) {
        return ExitCode::Failure;
    }

    if (timings && (!timings->write(timingsClosing()) || !timings->commit())) {
        return cannotWrite(*request.timingsPath, timings->error(), console);
    }
    return ExitCode::Success;
}

} // namespace

ExitCode runRender(const RenderRequest& request, Console& console) {
    // The files of a batch are flushed to disk together, once, after the last one is written,
    // and only then renamed into place; a single file is flushed on its own, which spares the
    // other files of its file system a flush.
    OutputBatch batch;
    const bool batched = request.count > 1 && !request.sprite;
    const ExitCode rendered = renderSequences(request, console, batched ? &batch : nullptr);
    // The files finished before a failure are kept, as when each was put into place at once.
    if (!putInPlaceOrReport(batch, console)) {
        return ExitCode::Failure;
    }
    if (rendered != ExitCode::Success) {
        return rendered;
    }
    if (request.saveVoicePath &&
        !saveVoiceOrReport(*request.saveVoicePath, request.generator.settings, console)) {
        return ExitCode::Failure;
    }
    return ExitCode::Success;
}

} // namespace yammle
