/* The part of libsamplerate's interface the engine calls, for the WebAssembly build, which has no
 * libsamplerate: every converter fails to open, so that only 44100 Hz output is offered. */
#ifndef YAMMLE_WEB_SAMPLERATE_H
#define YAMMLE_WEB_SAMPLERATE_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct SRC_STATE_tag SRC_STATE;

typedef struct {
    const float* data_in;
    float* data_out;
    long input_frames, output_frames;
    long input_frames_used, output_frames_gen;
    int end_of_input;
    double src_ratio;
} SRC_DATA;

enum { SRC_SINC_BEST_QUALITY = 0 };

SRC_STATE* src_new(int converter_type, int channels, int* error);
SRC_STATE* src_delete(SRC_STATE* state);
int src_process(SRC_STATE* state, SRC_DATA* data);
const char* src_strerror(int error);

#ifdef __cplusplus
}
#endif

#endif
