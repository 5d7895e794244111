// The File menu's Export Audio command: the sequence as a WAV, FLAC or Ogg Vorbis file, written
// as `yammle render` writes it.
#include "app/ExportCommand.h"

#include "file/SequenceFile.h"
#include "file/SequenceOutput.h"

namespace yammle {

void exportAudioCommand(const ProgramState& state, CommandDialogs& dialogs) {
    // The buffer holds the played samples and a trailing element once a sequence was planned or
    // opened. totalSamples follows the Duration slider, which may have moved since.
    if (state.sequenceBuffer.size() < 2) {
        dialogs.showMessage(INFORMER_TITLE,
                            "There is nothing to export yet: play a sequence first.");
        return;
    }
    const std::string path = dialogs.chooseFileToExport(
        "Please choose file to export", defaultDirectory() + std::string(PROPOSED_EXPORT_NAME),
        EXPORT_FILE_FILTER);
    if (path.empty()) {
        return;
    }
    const std::optional<OutputKind> kind = outputKindForPath(path);
    if (!kind || *kind == OutputKind::Sequence) {
        dialogs.showMessage(INFORMER_TITLE,
                            path + " is not exported: the name must end in .wav, .flac or .ogg");
        return;
    }
    const std::optional<AudioFormat> format = dialogs.chooseExportFormat(*kind);
    if (!format) {
        return;
    }
    const auto played = static_cast<int32_t>(state.sequenceBuffer.size() - 1);
    const SequenceWriteResult result =
        writeSequenceOutput(path, *kind, *format, state.sequenceBuffer, played);
    if (!result.written) {
        dialogs.showMessage(INFORMER_TITLE, path + " is not exported! " + result.error);
    }
}

} // namespace yammle
