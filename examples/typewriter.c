/* Plays a line through PortAudio and types its text on the terminal as it is spoken: the
 * audio callback reads the line and counts the frames it has played, and the main thread
 * prints each character once the count reaches the character's reveal frame.
 *
 *     typewriter "Hello there, traveller!" old-wizard
 */
#include <portaudio.h>
#include <stdatomic.h>
#include <stdio.h>
#include <string.h>
#include <yammle/yammle.h>

enum { RATE_HZ = YAMMLE_RATE_44100, POLL_MS = 5 };

typedef struct Playback {
    yammle_line* line;
    atomic_llong frames_played; /* written by the callback, read by the main thread */
} Playback;

/* The audio callback: real-time safe, as yammle_line_read is. */
static int play_block(const void* input, void* output, unsigned long frame_count,
                      const PaStreamCallbackTimeInfo* time, PaStreamCallbackFlags flags,
                      void* user_data) {
    Playback* playback = user_data;
    float* samples = output;
    size_t read = yammle_line_read(playback->line, samples, frame_count);
    size_t index;
    (void)input;
    (void)time;
    (void)flags;
    for (index = read; index < frame_count; ++index) {
        samples[index] = 0.0f;
    }
    atomic_fetch_add(&playback->frames_played, (long long)read);
    return read < frame_count ? paComplete : paContinue;
}

/* Prints each character of the text when the playback reaches it, then waits for the end. */
static void type_along(const char* text, const yammle_event* events, size_t count,
                       Playback* playback, PaStream* stream) {
    size_t index;
    for (index = 0; index < count; ++index) {
        const yammle_event* event = &events[index];
        if (event->kind != YAMMLE_EVENT_CHARACTER) {
            continue;
        }
        while (atomic_load(&playback->frames_played) < event->frame &&
               Pa_IsStreamActive(stream) == 1) {
            Pa_Sleep(POLL_MS);
        }
        fwrite(text + event->byte_begin, 1, event->byte_end - event->byte_begin, stdout);
        fflush(stdout);
    }
    while (Pa_IsStreamActive(stream) == 1) {
        Pa_Sleep(POLL_MS);
    }
    putchar('\n');
}

static int play(const char* text, yammle_line* line) {
    Playback playback;
    PaStream* stream = NULL;
    PaError error;
    size_t count;
    const yammle_event* events = yammle_line_events(line, &count);

    playback.line = line;
    atomic_init(&playback.frames_played, 0);
    error = Pa_Initialize();
    if (error != paNoError) {
        fprintf(stderr, "typewriter: PortAudio did not start: %s\n", Pa_GetErrorText(error));
        return 1;
    }
    error = Pa_OpenDefaultStream(&stream, 0, 1, paFloat32, RATE_HZ, paFramesPerBufferUnspecified,
                                 play_block, &playback);
    if (error == paNoError) {
        error = Pa_StartStream(stream);
    }
    if (error != paNoError) {
        fprintf(stderr, "typewriter: no audio output: %s\n", Pa_GetErrorText(error));
        if (stream != NULL) {
            Pa_CloseStream(stream);
        }
        Pa_Terminate();
        return 1;
    }
    type_along(text, events, count, &playback, stream);
    Pa_CloseStream(stream);
    Pa_Terminate();
    return 0;
}

int main(int argc, char** argv) {
    const char* text;
    yammle_voice* voice = NULL;
    yammle_line* line = NULL;
    yammle_line_options options;
    int status;

    if (argc < 2 || argc > 3) {
        fprintf(stderr, "usage: typewriter TEXT [VOICE]\n");
        return 2;
    }
    text = argv[1];
    yammle_line_options_default(&options); /* float32 at 44100 Hz */
    /* Opening allocates and synthesises: done here, never in the audio callback. */
    if (yammle_voice_from_name(argc == 3 ? argv[2] : "default", &voice) != YAMMLE_OK ||
        yammle_line_open(voice, text, strlen(text), &options, &line) != YAMMLE_OK) {
        fprintf(stderr, "typewriter: %s\n", yammle_error_message());
        yammle_voice_free(voice);
        return 1;
    }
    yammle_voice_free(voice);
    status = play(text, line);
    yammle_line_free(line);
    return status;
}
