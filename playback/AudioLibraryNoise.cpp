// Silent ALSA and JACK error handlers, installed before PortAudio scans for devices.
#include "playback/AudioLibraryNoise.h"

#include <alsa/asoundlib.h>
#include <cstdlib>

#ifdef YAMMLE_HAVE_JACK
#include <jack/jack.h>
#endif

namespace yammle {

namespace {

void ignoreAlsaMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                       const char* /*format*/, ...) {}

#ifdef YAMMLE_HAVE_JACK
void ignoreJackMessage(const char* /*message*/) {}
#endif

bool installQuietHandlers() {
    snd_lib_error_set_handler(&ignoreAlsaMessage);
#ifdef YAMMLE_HAVE_JACK
    // A user who asked for JACK to start on demand keeps that.
    setenv("JACK_NO_START_SERVER", "1", 0);
    jack_set_error_function(&ignoreJackMessage);
    jack_set_info_function(&ignoreJackMessage);
#endif
    return true;
}

} // namespace

void quietAudioLibraries() {
    [[maybe_unused]] static const bool installed = installQuietHandlers();
}

} // namespace yammle
