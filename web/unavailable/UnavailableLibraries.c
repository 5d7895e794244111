/* libsamplerate and libebur128 as the WebAssembly build has them: absent. Opening fails with a
 * reason the C library passes on; the other calls are never reached without an open handle. */
#include "ebur128.h"
#include "samplerate.h"

SRC_STATE* src_new(int converter_type, int channels, int* error) {
    (void)converter_type;
    (void)channels;
    *error = 1;
    return NULL;
}

SRC_STATE* src_delete(SRC_STATE* state) {
    (void)state;
    return NULL;
}

int src_process(SRC_STATE* state, SRC_DATA* data) {
    (void)state;
    (void)data;
    return 1;
}

const char* src_strerror(int error) {
    (void)error;
    return "resampling is not part of the WebAssembly build; use 44100 Hz";
}

ebur128_state* ebur128_init(unsigned int channels, unsigned long samplerate, int mode) {
    (void)channels;
    (void)samplerate;
    (void)mode;
    return NULL;
}

void ebur128_destroy(ebur128_state** state) {
    (void)state;
}

int ebur128_add_frames_double(ebur128_state* state, const double* src, size_t frames) {
    (void)state;
    (void)src;
    (void)frames;
    return EBUR128_ERROR_NOMEM;
}

int ebur128_loudness_global(ebur128_state* state, double* out) {
    (void)state;
    (void)out;
    return EBUR128_ERROR_NOMEM;
}

int ebur128_loudness_range(ebur128_state* state, double* out) {
    (void)state;
    (void)out;
    return EBUR128_ERROR_NOMEM;
}

int ebur128_true_peak(ebur128_state* state, unsigned int channel, double* out) {
    (void)state;
    (void)channel;
    (void)out;
    return EBUR128_ERROR_NOMEM;
}
