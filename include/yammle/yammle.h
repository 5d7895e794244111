/* libyammle: speech-like babble for games and tools.
 *
 * A voice is a set of generator settings. A line is a voice speaking a text: its samples are
 * read block by block, and its events (when each character is revealed, where each syllable,
 * pause and mouth shape lies) are known as soon as it is open. A babble is a voice's seeded
 * sequence without text. The samples are those of `yammle say` and `yammle render` for the same
 * voice, seed, text and format, bit for bit.
 *
 * Units: time in frames (one sample of the mono output) at the output rate the line was opened
 * with; text positions in bytes of the UTF-8 text as given and in code points; gains in dB;
 * loudness in LUFS, peaks in dBTP.
 *
 * Threads: the library holds no global mutable state. Different handles may be used on
 * different threads at once; one handle is used by one thread at a time. A voice may be shared
 * by any number of threads once made, as long as none frees it while others use it.
 * yammle_error_message() is kept per thread.
 *
 * Real time: yammle_line_read() and yammle_babble_read() allocate nothing, take no lock and make
 * no system call: a game may call them from its audio callback. Opening and freeing a handle do
 * allocate; do them on another thread.
 *
 * Errors: every function that can fail returns a yammle_status. On failure it writes nothing to
 * the caller's output arguments and buffers (handles it would return are set to NULL) and leaves
 * a sentence for yammle_error_message(). Nothing aborts and nothing is printed.
 */
#ifndef YAMMLE_YAMMLE_H
#define YAMMLE_YAMMLE_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define YAMMLE_API
#elif defined(__GNUC__)
#define YAMMLE_API __attribute__((visibility("default")))
#else
#define YAMMLE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Version ---------------------------------------------------------------------------- */

#define YAMMLE_VERSION_MAJOR 0
#define YAMMLE_VERSION_MINOR 1
#define YAMMLE_VERSION_PATCH 0
#define YAMMLE_VERSION_STRING "0.1.0"

/* The library's version as "MAJOR.MINOR.PATCH": the one linked, which may be newer than the
 * header a program was built with. */
YAMMLE_API const char* yammle_version(void);

/* ---- Errors ----------------------------------------------------------------------------- */

typedef enum yammle_status {
    YAMMLE_OK = 0,
    YAMMLE_ERROR_NULL_ARGUMENT = 1,    /* a pointer that must be given was NULL */
    YAMMLE_ERROR_OUT_OF_RANGE = 2,     /* a setting or option lies outside its range */
    YAMMLE_ERROR_BAD_UTF8 = 3,         /* the text is not valid UTF-8 */
    YAMMLE_ERROR_BAD_VOICE = 4,        /* the voice document is not JSON or not a voice */
    YAMMLE_ERROR_UNKNOWN_VOICE = 5,    /* no built-in voice has that name */
    YAMMLE_ERROR_NOTHING_TO_SAY = 6,   /* the text is empty or only whitespace (and markup) */
    YAMMLE_ERROR_TEXT_TOO_LONG = 7,    /* more than YAMMLE_LINE_LENGTH_MAX code points */
    YAMMLE_ERROR_BUFFER_TOO_SMALL = 8, /* the caller's buffer cannot hold the result */
    YAMMLE_ERROR_OUT_OF_MEMORY = 9,
    YAMMLE_ERROR_INTERNAL = 10, /* a library beneath failed; the message says which */
    YAMMLE_ERROR_BAD_TAG = 11   /* a tag of the text has a value outside its range */
} yammle_status;

/* The message of the last failure on the calling thread: one sentence a user can read, in
 * UTF-8. "" when no call on this thread has failed yet. Valid until the thread's next failing
 * call. */
YAMMLE_API const char* yammle_error_message(void);

/* ---- Voices ----------------------------------------------------------------------------- */

typedef struct yammle_voice yammle_voice;

/* Every setting of a voice, with the voice-file key each one is read from and its range.
 * Fill one with yammle_voice_settings_default() before changing fields, so that fields a newer
 * library adds keep their defaults. */
typedef struct yammle_voice_settings {
    size_t struct_size;               /* sizeof(yammle_voice_settings), set by the _default call */
    int32_t duration_ms;              /* durationMs, 200-8000: a babble's length */
    int32_t freq_from_hz;             /* freqFromHz, 30-750: lowest pitch */
    int32_t freq_to_hz;               /* freqToHz, 30-750, at least freq_from_hz: highest pitch */
    int32_t segment_count_setting;    /* segmentCountSetting, 0-100: segments of a babble */
    int32_t min_segment_percent;      /* minSegmentPercent, 14-65 */
    int32_t envelope_width;           /* envelopeWidth, 3-65: how soon a segment swells */
    int32_t distort_on;               /* distortOn, 0 or 1: each effect may be applied */
    int32_t filter_on;                /* filterOn, 0 or 1 */
    int32_t metallic_on;              /* metallicOn, 0 or 1 */
    int32_t chorus_on;                /* chorusOn, 0 or 1 */
    int32_t wobble_on;                /* wobbleOn, 0 or 1 */
    int32_t chorus_amount;            /* chorusAmount, 10-90 */
    int32_t wobble_rate;              /* wobbleRate, 10-80: tremolo of wobble_rate^2/100 Hz */
    double syllables_per_second;      /* syllablesPerSecond, 1-12: speaking rate of a line */
    int32_t word_gap_ms;              /* wordGapMs, 0-5000: silence between words */
    int32_t pause_ms;                 /* pauseMs, 0-5000: at a comma, semicolon, colon, dash */
    int32_t long_pause_ms;            /* longPauseMs, 0-5000: at a full stop, "!", "?", "..." */
    int32_t statement_fall_semitones; /* statementFallSemitones, 0-12: a statement's fall */
    uint32_t signature_effect; /* signatureEffect: 0, or one YAMMLE_EFFECT_* bit for an effect
                                  on every syllable of a line */
} yammle_voice_settings;

/* Fills settings with the program's start values (the voice "default") and struct_size. */
YAMMLE_API void yammle_voice_settings_default(yammle_voice_settings* settings);

/* The built-in voices' names, in alphabetical order after "default", ending with NULL. The
 * array and its strings are the library's and never change. */
YAMMLE_API const char* const* yammle_voice_names(void);

/* A built-in voice by name ("robot", "old-wizard", ...; "default" for the start settings). */
YAMMLE_API yammle_status yammle_voice_from_name(const char* name, yammle_voice** voice);

/* A voice from the text of a voice file (a JSON object with "name", an optional "description"
 * and any settings under the keys above), length bytes of UTF-8. Unknown keys, wrong types,
 * values out of range and keys given twice are refused. */
YAMMLE_API yammle_status yammle_voice_from_json(const char* json, size_t length,
                                                yammle_voice** voice);

/* A voice from settings, named "custom". settings->struct_size may be that of an older header:
 * the fields it does not cover keep their defaults. Messages name the voice-file keys. */
YAMMLE_API yammle_status yammle_voice_from_settings(const yammle_voice_settings* settings,
                                                    yammle_voice** voice);

/* The voice's settings. settings->struct_size must be set (yammle_voice_settings_default does
 * it); only the fields it covers are written. */
YAMMLE_API yammle_status yammle_voice_get_settings(const yammle_voice* voice,
                                                   yammle_voice_settings* settings);

/* The voice as the text of a voice file, which yammle_voice_from_json and `yammle --voice`
 * read back. *length receives the text's length in bytes without its terminating NUL; the
 * text and the NUL are written when capacity is at least *length + 1, and otherwise
 * YAMMLE_ERROR_BUFFER_TOO_SMALL is returned with only *length set. buffer may be NULL with
 * capacity 0 to ask for the length. */
YAMMLE_API yammle_status yammle_voice_to_json(const yammle_voice* voice, char* buffer,
                                              size_t capacity, size_t* length);

/* Frees a voice; NULL is ignored. Lines and babbles opened with it do not need it any more. */
YAMMLE_API void yammle_voice_free(yammle_voice* voice);

/* ---- Output format ---------------------------------------------------------------------- */

/* The options' sample_format fields are plain integers holding one of these, so that any value
 * a caller passes can be checked and refused. */
typedef enum yammle_sample_format {
    YAMMLE_FORMAT_FLOAT32 = 0, /* float, nominally within -1..1 (not clipped) */
    YAMMLE_FORMAT_INT16 = 1    /* int16_t, clipped to -1..1 and rounded as a 16-bit WAV file */
} yammle_sample_format;

/* The output rates: the synthesis rate, and the two others `yammle --rate` writes. */
#define YAMMLE_RATE_44100 44100
#define YAMMLE_RATE_48000 48000
#define YAMMLE_RATE_22050 22050

/* The gain range of the options below, in dB. */
#define YAMMLE_GAIN_DB_MIN (-96.0)
#define YAMMLE_GAIN_DB_MAX 24.0

/* ---- Events ----------------------------------------------------------------------------- */

typedef enum yammle_event_kind {
    YAMMLE_EVENT_CHARACTER = 0, /* a character of the text is revealed: a grapheme cluster */
    YAMMLE_EVENT_SYLLABLE = 1,  /* a voice segment: a syllable of a line, a segment of babble */
    YAMMLE_EVENT_PAUSE = 2,     /* silence for a word gap or a pause at punctuation */
    YAMMLE_EVENT_MOUTH = 3      /* the mouth shows a shape from this frame on */
} yammle_event_kind;

typedef enum yammle_pause_kind {
    YAMMLE_PAUSE_NONE = 0,
    YAMMLE_PAUSE_WORD_GAP = 1, /* whitespace between words */
    YAMMLE_PAUSE_SHORT = 2,    /* comma, semicolon, colon, dash, and a pause tag's pause */
    YAMMLE_PAUSE_LONG = 3      /* full stop, "!", "?", ellipsis */
} yammle_pause_kind;

/* One event. Frames are at the output rate: a 44100 Hz frame f is frame
 * (f * rate + 22050) / 44100 at rate, rounded down. Events are in order of frame, and among
 * events of one frame in the order character, syllable or pause, mouth. */
typedef struct yammle_event {
    yammle_event_kind kind;
    int64_t frame;         /* where it starts */
    int64_t length_frames; /* syllables, pauses and mouth cues; 0 for characters */
    /* The text it reveals or speaks. char_* and utf16_* are positions in the visible text, the
     * text without its tags (see yammle_line_options.markup): code points [char_begin,
     * char_end) and UTF-16 code units [utf16_begin, utf16_end), the string positions of
     * JavaScript, C# and Godot. byte_begin and byte_end are positions in the UTF-8 text as it
     * was passed, tags included, so that an engine that keeps its markup can find the
     * characters: from the first code point's first byte to the last code point's last byte
     * (tags between them included). A character event is one grapheme cluster (an emoji with
     * its joiners, a flag, a letter with its combining marks), revealed at once. A pause a tag
     * asks for reveals nothing: begin equals end. All 0 for mouth cues and babble. */
    size_t byte_begin;
    size_t byte_end;
    size_t char_begin;
    size_t char_end;
    size_t utf16_begin;
    size_t utf16_end;
    char mouth_shape;        /* mouth cues: 'A'-'H' or 'X' (rest); 0 otherwise */
    yammle_pause_kind pause; /* pauses: which kind; YAMMLE_PAUSE_NONE otherwise */
    double note_hz;          /* syllables: the note it is sung on; 0 otherwise */
    int32_t preset_number;   /* syllables: the vowel preset, 1-10; 0 otherwise */
    uint32_t effects;        /* syllables: YAMMLE_EFFECT_* bits of the effects that ran */
} yammle_event;

#define YAMMLE_EFFECT_DISTORT 1u
#define YAMMLE_EFFECT_FILTER 2u
#define YAMMLE_EFFECT_METALLIC 4u
#define YAMMLE_EFFECT_CHORUS 8u
#define YAMMLE_EFFECT_WOBBLE 16u

/* ---- Lines ------------------------------------------------------------------------------ */

/* The longest text a line speaks, in code points; a longer one is refused, not cut. */
#define YAMMLE_LINE_LENGTH_MAX 2000

typedef struct yammle_line yammle_line;

/* How the text of a line is read. */
typedef enum yammle_markup {
    /* Tags in braces and square brackets are read, never spoken nor revealed:
     *   {pause=MS}                     a pause of MS milliseconds, 0 to 10000
     *   {w=S}, {p=S}, [pause=S]        a pause of S seconds, 0 to 10
     *   {rate=R} ... {/rate}           R syllables a second, 1 to 12, instead of the voice's
     *   [speed=F] ... [/speed]         the rate times F, 0.1 to 10 (to the line's end if open)
     *   {cps=N} ... {/cps}             a syllable takes the time of its characters at N a
     *                                  second, 1 to 1000; {cps=*F}: the rate times F
     *   {pitch=N} ... {/pitch}         N semitones higher (negative: lower), -24 to +24
     *   {emph} ... {/emph}             two notes higher, a fifth longer, 2 dB louder
     * A pause tag's silence adds to the pause of the punctuation where it stands. Every other
     * tag ({b}, {color=#f00}, [color=red], [/url]) is engine markup: dropped. A tag is a
     * bracket, an optional '/', a name of letters, digits, '_' and '-' that starts with a
     * letter, then anything but brackets and line breaks up to the matching closing bracket.
     * A bracket that forms no tag is text; "{{" and "[[" are a plain brace and bracket. */
    YAMMLE_MARKUP_TAGS = 0,
    YAMMLE_MARKUP_NONE = 1 /* every character is spoken as it stands */
} yammle_markup;

typedef struct yammle_line_options {
    size_t struct_size;     /* sizeof(yammle_line_options), set by the _default call */
    int32_t use_seed;       /* 0: the seed `yammle say` derives from the text and the voice */
    uint32_t seed;          /* the seed when use_seed is 1 (`yammle say --seed`) */
    int32_t sample_rate_hz; /* 44100 (default), 48000 or 22050 */
    int32_t sample_format;  /* a yammle_sample_format; default YAMMLE_FORMAT_FLOAT32 */
    double gain_db;         /* YAMMLE_GAIN_DB_MIN to YAMMLE_GAIN_DB_MAX, default 0 */
    int32_t markup;         /* a yammle_markup; default YAMMLE_MARKUP_TAGS */
    /* 1: read the text in blips (`yammle say --blips`), for text whose speed the player sets:
     * one short blip per visible character (grapheme cluster) that is a letter, digit or symbol,
     * each character in a slot of 1/blips_per_second seconds and sounding in its first part,
     * whitespace silent for a character's time each, punctuation pausing as the voice does.
     * Each blip's vowel comes from its letter (see YAMMLE_BLIP_GROUP_COUNT); one character
     * event per grapheme cluster at the start of its slot, syllable events for the blips.
     * 0 (default): spoken syllable by syllable. */
    int32_t blips;
    /* with blips: characters a second, YAMMLE_BLIPS_PER_SECOND_MIN to _MAX, default 30
     * (`yammle say --blips-cps`); a {cps=N} tag sets its characters' rate within the same
     * range. Not read when blips is 0. */
    double blips_per_second;
} yammle_line_options;

#define YAMMLE_BLIPS_PER_SECOND_MIN 5.0
#define YAMMLE_BLIPS_PER_SECOND_MAX 50.0
/* The letter groups of blips, each with its vowel: a (a, r), e (e, f, l, m, n, s, x), i (i, b,
 * c, d, g, p, t, v, z), o (o), u (u, q, w), ay (h, j, k, y), in that order; an accented Latin
 * letter is in its base letter's group, any other character in group (code point % 6). */
#define YAMMLE_BLIP_GROUP_COUNT 6

/* Fills options with the defaults and struct_size. */
YAMMLE_API void yammle_line_options_default(yammle_line_options* options);

/* Speaks length bytes of UTF-8 text with the voice. A byte-order mark at the start is dropped.
 * options may be NULL for the defaults. A text with pauses but nothing to speak ("...", "?",
 * "{w=1}") is a line of silence as long as its pauses, with its pause events, so that a game
 * can treat every line of its script alike; an empty or whitespace-only text is refused with
 * YAMMLE_ERROR_NOTHING_TO_SAY, and a tag with a value outside its range with
 * YAMMLE_ERROR_BAD_TAG (the message names the tag). The line's events are ready when this returns,
 * and so is its first syllable: the rest is rendered a few syllables at a time as it is read, so a
 * line's memory does not grow with its sound; only its events and its plan grow with its text.
 * At 48000 or 22050 Hz the line is rendered and resampled once in full while it opens, to find
 * its peak: where resampling would carry it past full scale, it is lowered as a whole just under
 * it (peak 0.999), as `yammle say` lowers its files, so such a line takes longer to open (about
 * 25 ms per second of sound). */
YAMMLE_API yammle_status yammle_line_open(const yammle_voice* voice, const char* text,
                                          size_t length, const yammle_line_options* options,
                                          yammle_line** line);

/* The line's length in frames at its output rate. */
YAMMLE_API int64_t yammle_line_frames(const yammle_line* line);

/* The seed the line was spoken with. */
YAMMLE_API uint32_t yammle_line_seed(const yammle_line* line);

/* Writes the next frames (at most max_frames) into buffer, as floats or int16_t as the line was
 * opened, and returns how many: fewer than max_frames only at the end, 0 once it is reached (or
 * when line or buffer is NULL). Real-time safe. */
YAMMLE_API size_t yammle_line_read(yammle_line* line, void* buffer, size_t max_frames);

/* The line's events, *count of them, owned by the line and valid until it is freed. After
 * yammle_line_stop(), *count covers only the events that start before the stop. */
YAMMLE_API const yammle_event* yammle_line_events(const yammle_line* line, size_t* count);

/* Frees a line; NULL is ignored. */
YAMMLE_API void yammle_line_free(yammle_line* line);

/* Ends the line early, as when a player skips it: from where reading stands its sound fades out
 * over the next 5 ms (no click) and the line ends there. Returns the line's new length in frames,
 * the frame at which it stops, which yammle_line_frames() gives from then on; from then on
 * yammle_line_events() counts only the events that start before it (the last of them may reach
 * past it). A line already stopped or read to its end keeps its length (0 for
 * NULL). Real-time safe: call it from the thread that reads the line, for example in the audio
 * callback once the game has asked for the stop. */
YAMMLE_API int64_t yammle_line_stop(yammle_line* line);

/* ---- Babble ----------------------------------------------------------------------------- */

typedef struct yammle_babble yammle_babble;

typedef struct yammle_babble_options {
    size_t struct_size;     /* sizeof(yammle_babble_options) */
    uint32_t seed;          /* `yammle render --seed` */
    int32_t sample_rate_hz; /* 44100 (default), 48000 or 22050 */
    int32_t sample_format;  /* a yammle_sample_format; default YAMMLE_FORMAT_FLOAT32 */
    double gain_db;         /* YAMMLE_GAIN_DB_MIN to YAMMLE_GAIN_DB_MAX, default 0 */
} yammle_babble_options;

/* Fills options with the defaults (seed 0) and struct_size. */
YAMMLE_API void yammle_babble_options_default(yammle_babble_options* options);

/* The voice's babble for a seed: the sequence `yammle render --seed SEED` makes with the voice's
 * settings (and any sequence of a batch whose seed it is), duration_ms long (shorter when its
 * segments could not be fitted). At 48000 or 22050 Hz it is lowered where resampling would
 * carry it past full scale, as the renderer's files are. */
YAMMLE_API yammle_status yammle_babble_open(const yammle_voice* voice,
                                            const yammle_babble_options* options,
                                            yammle_babble** babble);
YAMMLE_API int64_t yammle_babble_frames(const yammle_babble* babble);
/* As yammle_line_read. Real-time safe. */
YAMMLE_API size_t yammle_babble_read(yammle_babble* babble, void* buffer, size_t max_frames);
/* One YAMMLE_EVENT_SYLLABLE per segment. */
YAMMLE_API const yammle_event* yammle_babble_events(const yammle_babble* babble, size_t* count);
YAMMLE_API void yammle_babble_free(yammle_babble* babble);

/* ---- Loudness --------------------------------------------------------------------------- */

typedef struct yammle_loudness_result {
    int32_t measured;     /* 0: silence or too quiet to measure; the samples were left alone */
    int32_t peak_limited; /* 1: the target would have put the true peak above the ceiling */
    double gain_db;       /* the gain applied */
    double reached_lufs;  /* the integrated loudness after the gain */
} yammle_loudness_result;

/* The range of targets, in LUFS, and the true-peak ceiling, in dBTP, as `yammle --loudness`. */
#define YAMMLE_LOUDNESS_LUFS_MIN (-60.0)
#define YAMMLE_LOUDNESS_LUFS_MAX (-5.0)
#define YAMMLE_TRUE_PEAK_CEILING_DBTP (-1.0)

/* Scales frames mono float samples at sample_rate_hz (8000-192000) in place to the integrated
 * loudness target_lufs (EBU R 128), or less where the true peak would exceed
 * YAMMLE_TRUE_PEAK_CEILING_DBTP, as `yammle --loudness` does. result may be NULL. Not
 * real-time safe: it allocates. */
YAMMLE_API yammle_status yammle_normalize_loudness(float* samples, size_t frames,
                                                   int32_t sample_rate_hz, double target_lufs,
                                                   yammle_loudness_result* result);

#ifdef __cplusplus
}
#endif

#endif /* YAMMLE_YAMMLE_H */
