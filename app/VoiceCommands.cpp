// The File menu's Open Voice and Save Voice commands: the settings of the controls as a voice
// file, the same file the command-line renderer takes with --voice.
#include "app/VoiceCommands.h"

#include "core/SettingTable.h"
#include "file/SequenceFile.h"
#include "file/VoiceFile.h"
#include "file/VoiceLibrary.h"

#include <array>

namespace yammle {

namespace {

// The control that shows each setting of a voice.
struct SettingControl {
    ControlId id;
    SettingRow setting;
};

// Frq To comes before Frq From: see openVoiceCommand.
constexpr std::array<SettingControl, 13> SETTING_CONTROLS = {{
    {ControlId::DurationSlider, DURATION_SETTING},
    {ControlId::FreqToSlider, FREQ_TO_SETTING},
    {ControlId::FreqFromSlider, FREQ_FROM_SETTING},
    {ControlId::SegmentCountSlider, SEGMENT_COUNT_SETTING},
    {ControlId::MinSegmentLengthSlider, MIN_SEGMENT_SETTING},
    {ControlId::EnvSlider, ENVELOPE_SETTING},
    {ControlId::DistortBox, DISTORT_SETTING},
    {ControlId::FilterBox, FILTER_SETTING},
    {ControlId::MetallicBox, METALLIC_SETTING},
    {ControlId::ChorusBox, CHORUS_SETTING},
    {ControlId::WobbleBox, WOBBLE_SETTING},
    {ControlId::ChorusAmountSlider, CHORUS_AMOUNT_SETTING},
    {ControlId::WobbleRateSlider, WOBBLE_RATE_SETTING},
}};

void moveControl(ControlId id, int32_t value, ProgramState& state, ControlPanel& panel,
                 ActionCommands& commands) {
    panel.setControlValue(id, value);
    dispatchEvent({EventKind::Control, static_cast<int32_t>(id)}, state, panel, commands);
}

std::string withVoiceExtension(std::string path) {
    if (std::filesystem::path(path).extension() != VOICE_FILE_EXTENSION) {
        path += VOICE_FILE_EXTENSION;
    }
    return path;
}

// The user's voice folder, made when missing; the dialogs' usual folder when it cannot be.
std::string voiceStartFolder() {
    const std::filesystem::path folder = voiceFolders().user;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return error ? defaultDirectory() : folder.string() + "/";
}

} // namespace

void openVoiceCommand(ProgramState& state, CommandDialogs& dialogs, ControlPanel& panel,
                      ActionCommands& commands) {
    const std::string path = dialogs.chooseFileToOpen("Please choose a voice to open",
                                                      voiceStartFolder(), VOICE_FILE_FILTER);
    if (path.empty()) {
        return;
    }
    const VoiceReadResult read = readVoiceFile(path);
    if (!read.voice) {
        dialogs.showMessage(INFORMER_TITLE, path + " is not a voice: " + read.error);
        return;
    }
    // Frq From goes to its lowest first, so that Frq To may take any value of the voice and
    // Frq From then its own, without either command holding the other back.
    moveControl(ControlId::FreqFromSlider, FREQ_FROM_SETTING.low, state, panel, commands);
    for (const SettingControl& control : SETTING_CONTROLS) {
        moveControl(control.id, read.voice->settings.*control.setting.field, state, panel,
                    commands);
    }
}

void saveVoiceCommand(CommandDialogs& dialogs, const ControlPanel& panel) {
    std::string path = dialogs.chooseFileToSave(
        "Please choose file to save the voice",
        voiceStartFolder() + std::string(PROPOSED_VOICE_NAME), VOICE_FILE_FILTER);
    if (path.empty()) {
        return;
    }
    path = withVoiceExtension(std::move(path));
    Voice voice{std::filesystem::path(path).stem().string(), "", {}, {}};
    for (const SettingControl& control : SETTING_CONTROLS) {
        voice.settings.*control.setting.field = panel.controlValue(control.id);
    }
    std::string error;
    if (!writeVoiceFile(path, voice, error)) {
        dialogs.showMessage(INFORMER_TITLE, path + " is not saved! " + error);
    }
}

} // namespace yammle
