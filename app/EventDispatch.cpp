// The MainWindow's event dispatch: each control, menu or close event runs one command.
#include "app/EventDispatch.h"

#include "core/SettingCommands.h"

namespace yammle {

namespace {

// Puts a control back where its command says it must stand.
void showResult(ControlPanel& panel, ControlId id, int32_t shown, int32_t result) {
    // If a slider was left at 40 and its command returned 35, the panel is set to 35. Equal values
    // need no call. Setting the panel raises no event, so this cannot start another dispatch.
    if (result != shown) {
        panel.setControlValue(id, result);
    }
}

// The event carries only the id, so the value is read from the panel at dispatch time. Only the
// two frequency sliders and the Repeat box look at what their setter returns; the other controls
// stay where the user left them.
void dispatchControlEvent(ControlId id, ProgramState& state, ControlPanel& panel,
                          ActionCommands& commands) {
    GeneratorSettings& settings = state.settings;
    AppState& appState = state.appState;
    const auto value = [&] { return panel.controlValue(id); };
    switch (id) {
    case ControlId::DurationSlider:
        setDuration(settings, appState, value());
        return;
    case ControlId::FreqFromSlider:
        // C++ leaves open which argument is evaluated first. Both reads give the user's value
        // either way, because the setter receives the settings and not the panel, and the panel
        // changes only inside showResult.
        showResult(panel, id, value(), setFreqFrom(settings, value()));
        return;
    case ControlId::FreqToSlider:
        showResult(panel, id, value(), setFreqTo(settings, value()));
        return;
    case ControlId::SegmentCountSlider:
        setSegmentCount(settings, value());
        return;
    case ControlId::MinSegmentLengthSlider:
        setMinSegmentPercent(settings, value());
        return;
    case ControlId::EnvSlider:
        setEnvelopeWidth(settings, value());
        return;
    case ControlId::ChorusAmountSlider:
        setChorusAmount(settings, value());
        return;
    case ControlId::WobbleRateSlider:
        setWobbleRate(settings, value());
        return;
    case ControlId::DistortBox:
        setEffect(settings, EffectKind::Distort, value());
        return;
    case ControlId::FilterBox:
        setEffect(settings, EffectKind::Filter, value());
        return;
    case ControlId::MetallicBox:
        setEffect(settings, EffectKind::Metallic, value());
        return;
    case ControlId::ChorusBox:
        setEffect(settings, EffectKind::Chorus, value());
        return;
    case ControlId::WobbleBox:
        setEffect(settings, EffectKind::Wobble, value());
        return;
    case ControlId::RepeatBox: {
        const int32_t ticked = value();
        // setRepeat also gets the Duration slider's present position, read from the panel and not
        // from the settings. A result that differs from ticked moves the box back.
        showResult(
            panel, id, ticked,
            setRepeat(settings, appState, ticked, panel.controlValue(ControlId::DurationSlider)));
        return;
    }
    case ControlId::PlayButton:
        commands.play();
        return;
    default: // frames, labels and the progress bar raise no events
        return;
    }
}

// There is no default, so a compiler that checks switches over enums can point out a MenuId added
// without a case here.
void dispatchMenuEvent(MenuId id, ActionCommands& commands) {
    switch (id) {
    case MenuId::MenuOpen:
        // Playback follows only a successful load; when open() returns false, nothing is played.
        if (commands.open()) {
            commands.playLoaded();
        }
        return;
    case MenuId::MenuSave:
        commands.save();
        return;
    case MenuId::MenuOpenVoice:
        commands.openVoice();
        return;
    case MenuId::MenuSaveVoice:
        commands.saveVoice();
        return;
    case MenuId::MenuExportAudio:
        commands.exportAudio();
        return;
    case MenuId::MenuAbout:
        commands.showAbout();
        return;
    case MenuId::MenuHelp:
        commands.showHelp();
        return;
    }
}

} // namespace

// Both enums have int32_t as their fixed underlying type, so casting any number is well defined,
// and one that matches no enumerator runs no command.
void dispatchEvent(const WindowEvent& event, ProgramState& state, ControlPanel& panel,
                   ActionCommands& commands) {
    switch (event.kind) {
    case EventKind::Control:
        dispatchControlEvent(static_cast<ControlId>(event.number), state, panel, commands);
        return;
    case EventKind::Menu:
        dispatchMenuEvent(static_cast<MenuId>(event.number), commands);
        return;
    case EventKind::CloseRequest: // nothing asks for confirmation and nothing is saved
        commands.quit();
        return;
    }
}

} // namespace yammle
