/* Says a line of text with a built-in voice into a mono 16-bit WAV file, with libyammle alone.
 *
 *     say_to_wav "Hello there!" robot hello.wav
 */
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <yammle/yammle.h>

enum { BLOCK_FRAMES = 4096, HEADER_BYTES = 44 };

static void put_le16(unsigned char* at, uint32_t value) {
    at[0] = (unsigned char)(value & 0xFF);
    at[1] = (unsigned char)(value >> 8 & 0xFF);
}

static void put_le32(unsigned char* at, uint32_t value) {
    put_le16(at, value & 0xFFFF);
    put_le16(at + 2, value >> 16);
}

/* The RIFF header of a mono 16-bit PCM file of frames frames at rate. */
static int write_header(FILE* file, uint32_t rate, uint32_t frames) {
    unsigned char header[HEADER_BYTES];
    const uint32_t data_bytes = frames * 2;
    memcpy(header, "RIFF", 4);
    put_le32(header + 4, HEADER_BYTES - 8 + data_bytes);
    memcpy(header + 8, "WAVEfmt ", 8);
    put_le32(header + 16, 16);       /* the format chunk's size */
    put_le16(header + 20, 1);        /* PCM */
    put_le16(header + 22, 1);        /* channels */
    put_le32(header + 24, rate);     /* frames per second */
    put_le32(header + 28, rate * 2); /* bytes per second */
    put_le16(header + 32, 2);        /* bytes per frame */
    put_le16(header + 34, 16);       /* bits per sample */
    memcpy(header + 36, "data", 4);
    put_le32(header + 40, data_bytes);
    return fwrite(header, 1, sizeof header, file) == sizeof header;
}

/* Writes the line's samples little-endian, as WAV stores them, whatever the machine's order. */
static int write_samples(FILE* file, yammle_line* line) {
    int16_t samples[BLOCK_FRAMES];
    unsigned char bytes[BLOCK_FRAMES * 2];
    size_t count;
    while ((count = yammle_line_read(line, samples, BLOCK_FRAMES)) > 0) {
        size_t index;
        for (index = 0; index < count; ++index) {
            put_le16(bytes + 2 * index, (uint16_t)samples[index]);
        }
        if (fwrite(bytes, 2, count, file) != count) {
            return 0;
        }
    }
    return 1;
}

static int say(const char* text, const char* voice_name, const char* path) {
    yammle_voice* voice = NULL;
    yammle_line* line = NULL;
    yammle_line_options options;
    FILE* file;
    int written;

    yammle_line_options_default(&options);
    options.sample_format = YAMMLE_FORMAT_INT16;
    if (yammle_voice_from_name(voice_name, &voice) != YAMMLE_OK ||
        yammle_line_open(voice, text, strlen(text), &options, &line) != YAMMLE_OK) {
        fprintf(stderr, "say_to_wav: %s\n", yammle_error_message());
        yammle_voice_free(voice);
        return 1;
    }
    yammle_voice_free(voice); /* the line no longer needs it */

    file = fopen(path, "wb");
    if (file == NULL) {
        perror(path);
        yammle_line_free(line);
        return 1;
    }
    written =
        write_header(file, (uint32_t)options.sample_rate_hz, (uint32_t)yammle_line_frames(line)) &&
        write_samples(file, line);
    yammle_line_free(line);
    if (fclose(file) != 0 || !written) {
        fprintf(stderr, "say_to_wav: could not write %s\n", path);
        return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: say_to_wav TEXT VOICE OUTPUT.wav\n");
        return 2;
    }
    return say(argv[1], argv[2], argv[3]);
}
