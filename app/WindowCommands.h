// The window's action commands: Play, Open, Save, the voices, Export, About and Help, over the real
// parts.
#pragma once

#include "app/CommandDialogs.h"
#include "app/EventDispatch.h"
#include "core/ProgramState.h"
#include "core/RandomSource.h"
#include "playback/AudioErrorHandler.h"
#include "playback/Player.h"

namespace yammle {

class MainWindow;

class WindowCommands final : public ActionCommands, private AudioErrorHandler {
  public:
    WindowCommands(ProgramState& state, RandomSource& random, MainWindow& window,
                   CommandDialogs& dialogs, PortAudioCalls& portAudio);

    // Holds the user-interface thread for the planning and the playback. Input reaching the
    // windows while the planner keeps them painted is dropped. An audio error ends the
    // program through the main loop.
    void play() override;
    [[nodiscard]] bool open() override;
    void playLoaded() override;
    void save() override;
    void openVoice() override;
    void saveVoice() override;
    void exportAudio() override;
    void showAbout() override;
    void showHelp() override;
    void quit() override { quitRequested_ = true; }
    [[nodiscard]] bool quitRequested() const override { return quitRequested_; }

  private:
    // Shows PortAudio's text in a message box with an empty title.
    void reportAudioError(std::string_view errorText) override;
    void endIfFailed(bool played);

    ProgramState& state;
    RandomSource& random;
    MainWindow& window;
    CommandDialogs& dialogs;
    Player player;
    bool quitRequested_ = false;
};

} // namespace yammle
