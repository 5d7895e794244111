// Keeps the diagnostics that ALSA and JACK print while probing for devices off the terminal.
#pragma once

namespace yammle {

// On a machine without a sound card or a running JACK server, PortAudio's device scan makes
// ALSA and JACK print dozens of lines to stderr. They are not our errors: PortAudio's own
// failures still come back as error codes and are reported. Also stops JACK from trying to
// start a server. library is the dlopen handle of PortAudio, whose dependencies are searched
// for the ALSA and JACK handler setters. Called once, right after PortAudio is loaded.
void quietAudioLibraries(void* library);

} // namespace yammle
