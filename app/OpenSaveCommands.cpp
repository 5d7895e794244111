// The File menu's Open and Save commands over the program's own sequence files.
#include "app/OpenSaveCommands.h"

#include "core/SequenceLength.h"
#include "file/SequenceFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace yammle {

bool openCommand(ProgramState& state, CommandDialogs& dialogs, ControlPanel& panel) {
    const std::string path = dialogs.chooseFileToOpen("Please choose file to open",
                                                      defaultDirectory(), SEQUENCE_FILE_FILTER);
    SequenceBuffer loaded;
    int32_t totalSamples = 0;
    if (path.empty() || !loadSequenceFile(path, loaded, totalSamples)) {
        return false;
    }
    // NaN or infinite samples would reach the device as undefined output.
    if (!std::all_of(loaded.begin(), loaded.begin() + totalSamples,
                     [](double sample) { return std::isfinite(sample); })) {
        return false;
    }
    // The Duration slider stays where it is; unticking Repeat takes its value again.
    adoptLoadedSequence(state, loaded, totalSamples);
    panel.setControlValue(ControlId::RepeatBox, 1);
    return true;
}

void saveCommand(const ProgramState& state, CommandDialogs& dialogs) {
    std::string path = dialogs.chooseFileToSave(
        "Please choose file to save", defaultDirectory() + std::string(PROPOSED_SAVE_NAME),
        SEQUENCE_FILE_FILTER);
    if (path.empty()) {
        dialogs.showMessage(INFORMER_TITLE, "Your Yammle Tolvex sequence is not saved!");
        return;
    }
    path = withSequenceExtension(std::move(path));
    if (!saveSequenceFile(path, state.sequenceBuffer)) {
        dialogs.showMessage(INFORMER_TITLE, path + " is not saved!");
    }
}

std::string withSequenceExtension(std::string path) {
    // The last three characters, or the whole of a shorter name, compared upper-cased.
    std::string ending = path.substr(path.size() - std::min<size_t>(path.size(), 3));
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (ending != ".YT") {
        path += ".yt";
    }
    return path;
}

} // namespace yammle
