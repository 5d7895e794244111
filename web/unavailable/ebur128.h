/* The part of libebur128's interface the engine calls, for the WebAssembly build, which has no
 * libebur128: no meter can be made, so loudness normalisation reports an internal failure. */
#ifndef YAMMLE_WEB_EBUR128_H
#define YAMMLE_WEB_EBUR128_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ebur128_state ebur128_state;

enum { EBUR128_SUCCESS = 0, EBUR128_ERROR_NOMEM = 1 };
enum { EBUR128_MODE_I = 1, EBUR128_MODE_LRA = 2, EBUR128_MODE_TRUE_PEAK = 4 };

ebur128_state* ebur128_init(unsigned int channels, unsigned long samplerate, int mode);
void ebur128_destroy(ebur128_state** state);
int ebur128_add_frames_double(ebur128_state* state, const double* src, size_t frames);
int ebur128_loudness_global(ebur128_state* state, double* out);
int ebur128_loudness_range(ebur128_state* state, double* out);
int ebur128_true_peak(ebur128_state* state, unsigned int channel, double* out);

#ifdef __cplusplus
}
#endif

#endif
