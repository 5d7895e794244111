// Silent ALSA and JACK error handlers, installed before PortAudio scans for devices.
#include "playback/AudioLibraryNoise.h"

#include <alsa/asoundlib.h>
#include <cstdlib>
#include <dlfcn.h>

namespace yammle {

namespace {

void ignoreAlsaMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                       const char* /*format*/, ...) {}

void ignoreJackMessage(const char* /*message*/) {}

// JACK's setters of its error and info printers: void (*)(void (*)(const char*)).
using JackMessageSetter = void (*)(void (*)(const char*));

} // namespace

void quietAudioLibraries(void* library) {
    // Looked up among the libraries that PortAudio brought in; a PortAudio built without JACK
    // has no JACK setters, and then JACK is left alone.
    if (auto* setAlsaHandler = reinterpret_cast<decltype(&snd_lib_error_set_handler)>(
            dlsym(library, "snd_lib_error_set_handler"))) {
        setAlsaHandler(&ignoreAlsaMessage);
    }
    auto* setJackError =
        reinterpret_cast<JackMessageSetter>(dlsym(library, "jack_set_error_function"));
    auto* setJackInfo =
        reinterpret_cast<JackMessageSetter>(dlsym(library, "jack_set_info_function"));
    if (setJackError != nullptr && setJackInfo != nullptr) {
        // A user who asked for JACK to start on demand keeps that.
        setenv("JACK_NO_START_SERVER", "1", 0);
        setJackError(&ignoreJackMessage);
        setJackInfo(&ignoreJackMessage);
    }
}

} // namespace yammle
