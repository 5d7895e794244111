/* Every function of libyammle from a plain C11 program, and a table of bad inputs, each giving
 * its status and a message and writing nothing to the caller's buffers. */
#include "yammle/yammle.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Runs the library's C functions through eight test functions that main calls in a fixed order.
   Each one opens its own voices, lines or babbles, compares what comes back with known numbers,
   and frees what it opened. A failed check prints to stderr and raises this shared count, but the
   run goes on, so one run can report several failures. main turns the count into the exit code.
   The version test has to come first, because it expects an empty error message and later tests
   make calls that fail on purpose. */
static int failures = 0;

/* The do-while makes the macro a single statement that takes a semicolon, even in an if without
   braces. The condition is evaluated exactly once, which matters because many of the calls under
   test stand inside it. Unlike assert, it stays in when NDEBUG is defined, and it does not stop
   the test, so the lines after a failed check still run. */
#define CHECK(condition)                                                                           \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition);                \
            ++failures;                                                                            \
        }                                                                                          \
    } while (0)

/* A pointer no call may leave in a handle it fails to return. */
#define SENTINEL ((void*)0x1)

/* Field by field: the structs' padding holds no settings. */
static int sameSettings(const yammle_voice_settings* a, const yammle_voice_settings* b) {
    /* The floating-point fields are compared exactly too, so a setting must survive a round trip
       without losing a digit. struct_size is left out, since it describes the struct and not the
       voice. A new setting has to be added here, or a round trip that drops it would still pass. */
    return a->duration_ms == b->duration_ms && a->freq_from_hz == b->freq_from_hz &&
           a->freq_to_hz == b->freq_to_hz && a->segment_count_setting == b->segment_count_setting &&
           a->min_segment_percent == b->min_segment_percent &&
           a->envelope_width == b->envelope_width && a->distort_on == b->distort_on &&
           a->filter_on == b->filter_on && a->metallic_on == b->metallic_on &&
           a->chorus_on == b->chorus_on && a->wobble_on == b->wobble_on &&
           a->chorus_amount == b->chorus_amount && a->wobble_rate == b->wobble_rate &&
           a->syllables_per_second == b->syllables_per_second && a->word_gap_ms == b->word_gap_ms &&
           a->pause_ms == b->pause_ms && a->long_pause_ms == b->long_pause_ms;
}

static void versionAndNoErrorYet(void) {
    /* The macro comes from the header and the function from the linked library, so this fails when
       the two do not belong together. Before any failure the message is an empty string, not NULL,
       and can go straight to strcmp. */
    CHECK(strcmp(yammle_version(), YAMMLE_VERSION_STRING) == 0);
    CHECK(strcmp(yammle_error_message(), "") == 0);
}

/* Walks the list of names up to the NULL that ends it and opens each voice by its name. The voice
   starts as NULL on each turn, so a call that returns YAMMLE_OK without setting the handle is
   noticed. */
static void everyBuiltInVoiceOpens(void) {
    const char* const* names = yammle_voice_names();
    CHECK(strcmp(names[0], "default") == 0);
    int count = 0;
    int robot = 0;
    for (; names[count] != NULL; ++count) {
        yammle_voice* voice = NULL;
        CHECK(yammle_voice_from_name(names[count], &voice) == YAMMLE_OK);
        CHECK(voice != NULL);
        robot |= strcmp(names[count], "robot") == 0;
        yammle_voice_free(voice);
    }
    /* A lower bound rather than an exact number, so adding a voice does not break the test. The
       robot voice is looked for by name because the next test depends on it. */
    CHECK(count >= 10);
    CHECK(robot);
}

/* Takes one voice through both ways of storing it: from voice to JSON to voice, then from settings
   to voice to settings. Each result is compared with the settings read from the first voice. */
static void voicesGoToTextAndBack(void) {
    yammle_voice* robot = NULL;
    CHECK(yammle_voice_from_name("robot", &robot) == YAMMLE_OK);
    size_t length = 0;
    /* The usual two-step call: with no buffer it fails as too small but still reports the length.
       That length leaves out the terminating zero, so the buffer needs one byte more. */
    CHECK(yammle_voice_to_json(robot, NULL, 0, &length) == YAMMLE_ERROR_BUFFER_TOO_SMALL);
    char* text = malloc(length + 1);
    size_t written = 0;
    CHECK(yammle_voice_to_json(robot, text, length + 1, &written) == YAMMLE_OK);
    /* The terminator is checked before strstr, which relies on it. The searched text also fixes
       the layout, with one space after the colon and the switch written as 1 and not as true. */
    CHECK(written == length && text[length] == '\0' && strstr(text, "\"metallicOn\": 1"));

    yammle_voice* again = NULL;
    CHECK(yammle_voice_from_json(text, length, &again) == YAMMLE_OK);
    yammle_voice_settings first;
    yammle_voice_settings second;
    /* The default call fills in struct_size as well as the settings. A struct must have it before
       it is handed to the library, which refuses a size of 0 in the bad input test. */
    yammle_voice_settings_default(&first);
    yammle_voice_settings_default(&second);
    CHECK(yammle_voice_get_settings(robot, &first) == YAMMLE_OK);
    CHECK(yammle_voice_get_settings(again, &second) == YAMMLE_OK);
    /* The robot's own numbers are checked as well, since sameSettings alone would also hold for
       two structs that are wrong in the same way. */
    CHECK(first.freq_from_hz == 196 && first.freq_to_hz == 196 && first.metallic_on == 1);
    CHECK(sameSettings(&first, &second));

    yammle_voice* fromSettings = NULL;
    CHECK(yammle_voice_from_settings(&first, &fromSettings) == YAMMLE_OK);
    yammle_voice_settings third;
    yammle_voice_settings_default(&third);
    CHECK(yammle_voice_get_settings(fromSettings, &third) == YAMMLE_OK);
    CHECK(sameSettings(&first, &third));
    free(text);
    yammle_voice_free(robot);
    yammle_voice_free(again);
    yammle_voice_free(fromSettings);
}

/* A caller built with an older, shorter struct: the fields it lacks keep their defaults. */
static void anOlderSettingsStructKeepsTheNewerDefaults(void) {
    yammle_voice_settings settings;
    yammle_voice_settings_default(&settings);
    settings.freq_from_hz = 100;
    settings.syllables_per_second = 9.0;
    /* The size now ends just before syllables_per_second. The 100 Hz lies inside it and is used,
       while the 9.0 set above lies outside, so the voice gets the default of 5.0 instead. */
    settings.struct_size = offsetof(yammle_voice_settings, syllables_per_second);
    yammle_voice* voice = NULL;
    CHECK(yammle_voice_from_settings(&settings, &voice) == YAMMLE_OK);
    yammle_voice_settings read;
    yammle_voice_settings_default(&read);
    CHECK(yammle_voice_get_settings(voice, &read) == YAMMLE_OK);
    CHECK(read.freq_from_hz == 100 && read.syllables_per_second == 5.0);
    yammle_voice_free(voice);
}

/* Reads a line to its end in blocks of blockFrames; returns the frames read. */
static int64_t readToEnd(yammle_line* line, float* samples, size_t blockFrames) {
    /* The write position moves on by the frames actually read, with one float per frame. The last
       request may ask for more than is left: with 250 frames in blocks of 100 the reads give 100,
       100, 50 and then 0, which ends the loop. The buffer therefore needs room only for the line's
       frames, as long as a read writes no more than it returns. */
    int64_t total = 0;
    size_t got = 0;
    while ((got = yammle_line_read(line, samples + total, blockFrames)) > 0) {
        total += (int64_t)got;
    }
    return total;
}

/* Reads one text three times: in blocks of 100 frames, in blocks of 7, and in one piece with its
   own seed, rate and sample format. The events of the first line are checked against its text and
   its length. */
static void aLineIsReadInBlocksWithItsEvents(void) {
    yammle_voice* voice = NULL;
    CHECK(yammle_voice_from_name("default", &voice) == YAMMLE_OK);
    /* The é is written as its two UTF-8 bytes. A hex escape runs on for as long as hex digits
       follow, and it ends here only because l is not one. Before a letter from a to f the string
       would have to be split. */
    const char* text = "H\xC3\xA9llo, world!";
    yammle_line* line = NULL;
    CHECK(yammle_line_open(voice, text, strlen(text), NULL, &line) == YAMMLE_OK);
    const int64_t frames = yammle_line_frames(line);
    /* With NULL for the options the line has 44100 frames a second, so this asks for more than
       half a second of sound. */
    CHECK(frames > 44100 / 2);
    float* whole = calloc((size_t)frames, sizeof(float));
    CHECK(readToEnd(line, whole, 100) == frames);
    CHECK(yammle_line_read(line, whole, 100) == 0);
    /* A stop after the end changes nothing; a stop of NULL is 0. */
    CHECK(yammle_line_stop(line) == frames && yammle_line_frames(line) == frames);
    CHECK(yammle_line_stop(NULL) == 0);

    /* The same text and voice give the same seed and samples; another block size changes
     * nothing. */
    yammle_line* again = NULL;
    CHECK(yammle_line_open(voice, text, strlen(text), NULL, &again) == YAMMLE_OK);
    CHECK(yammle_line_seed(again) == yammle_line_seed(line));
    float* blocks = calloc((size_t)frames, sizeof(float));
    CHECK(readToEnd(again, blocks, 7) == frames);
    /* Compares the bytes, so the samples must be identical and not merely close. */
    CHECK(memcmp(whole, blocks, (size_t)frames * sizeof(float)) == 0);

    size_t count = 0;
    const yammle_event* events = yammle_line_events(line, &count);
    size_t characters = 0;
    size_t mouthFrames = 0;
    size_t afterAccentByte = 0;
    for (size_t i = 0; i < count; ++i) {
        /* Events come in order of their start, and two may share a frame, as a character and a
           mouth shape can. None may reach past the end of the line. */
        CHECK(i == 0 || events[i].frame >= events[i - 1].frame);
        CHECK(events[i].frame >= 0 && events[i].frame + events[i].length_frames <= frames);
        if (events[i].kind == YAMMLE_EVENT_CHARACTER) {
            /* In this text each character is a single code point, so the ranges follow one another
               without a gap: 0 to 1, 1 to 2 and so on. The flag in the markup test shows a
               character that is wider. */
            CHECK(events[i].char_begin == characters && events[i].char_end == characters + 1);
            afterAccentByte = characters == 2 ? events[i].byte_begin : afterAccentByte;
            ++characters;
        }
        if (events[i].kind == YAMMLE_EVENT_MOUTH) {
            CHECK(strchr("ABCDEFGHX", events[i].mouth_shape) != NULL);
            /* The lengths of the mouth events are summed, and after the loop they must come to the
               full length of the line, silences included. */
            mouthFrames += (size_t)events[i].length_frames;
        }
    }
    CHECK(characters == 13); /* "Héllo, world!" */
    CHECK(mouthFrames == (size_t)frames);
    /* "é" is two bytes: the character after it starts at byte 3. */
    CHECK(afterAccentByte == 3);

    yammle_line_options options;
    yammle_line_options_default(&options);
    options.use_seed = 1;
    options.seed = 42;
    options.sample_rate_hz = YAMMLE_RATE_48000;
    options.sample_format = YAMMLE_FORMAT_INT16;
    yammle_line* seeded = NULL;
    CHECK(yammle_line_open(voice, text, strlen(text), &options, &seeded) == YAMMLE_OK);
    CHECK(yammle_line_seed(seeded) == 42);
    const int64_t frames48 = yammle_line_frames(seeded);
    /* Converts the first line's length to 48000 Hz, where adding 22050, half the divisor, rounds
       to the nearest frame: 100 frames make 108.84 and give 109. The seed differs as well, so the
       length need not match exactly, only to within one second. */
    CHECK(llabs(frames48 - (frames * 48000 + 22050) / 44100) < 48000);
    int16_t* shorts = calloc((size_t)frames48, sizeof(int16_t));
    /* Asks for ten frames more than the line has. The buffer holds only the line's frames, so the
       read must stop at the end by itself and return the true number. */
    CHECK(yammle_line_read(seeded, shorts, (size_t)frames48 + 10) == (size_t)frames48);
    int loud = 0;
    for (int64_t i = 0; i < frames48; ++i) {
        /* One sample beyond 1000 either way is enough. It shows that the 16-bit samples use the
           integer range, as fractions between -1 and 1 cut to integers would not. */
        loud |= shorts[i] > 1000 || shorts[i] < -1000;
    }
    CHECK(loud);

    free(whole);
    free(blocks);
    free(shorts);
    yammle_line_free(line);
    yammle_line_free(again);
    yammle_line_free(seeded);
    yammle_voice_free(voice);
}

static void babbleIsReadAndNormalised(void) {
    yammle_voice* voice = NULL;
    CHECK(yammle_voice_from_name("alien", &voice) == YAMMLE_OK);
    yammle_babble_options options;
    yammle_babble_options_default(&options);
    options.seed = 7;
    yammle_babble* babble = NULL;
    CHECK(yammle_babble_open(voice, &options, &babble) == YAMMLE_OK);
    const int64_t frames = yammle_babble_frames(babble);
    /* At most eight seconds: 441 / 10 is the 44.1 frames in a millisecond at 44100 Hz, kept in
       whole numbers, and 8000 of them make 352800 frames. */
    CHECK(frames > 0 && frames <= 8000 * 441 / 10);
    float* samples = calloc((size_t)frames, sizeof(float));
    CHECK(yammle_babble_read(babble, samples, (size_t)frames) == (size_t)frames);
    CHECK(yammle_babble_read(babble, samples, 1) == 0);
    size_t count = 0;
    const yammle_event* events = yammle_babble_events(babble, &count);
    CHECK(count > 1);
    for (size_t i = 0; i < count; ++i) {
        CHECK(events[i].kind == YAMMLE_EVENT_SYLLABLE && events[i].note_hz > 0.0);
    }

    yammle_loudness_result result;
    /* Works on the samples in place, and the rate has to be the one the babble was made at. When
       the peak limit holds the gain back, the target may be missed. Otherwise the result must lie
       within 0.1 of it, so -22.95 passes and -22.8 does not. */
    CHECK(yammle_normalize_loudness(samples, (size_t)frames, 44100, -23.0, &result) == YAMMLE_OK);
    CHECK(result.measured == 1);
    CHECK(result.peak_limited || fabs(result.reached_lufs + 23.0) < 0.1);
    free(samples);
    yammle_babble_free(babble);
    yammle_voice_free(voice);
}

/* One bad input: the call's status, and a message left for it. */
static void expectFailure(yammle_status status, yammle_status expected, const char* what) {
    /* Prints the name of the case instead of using CHECK, whose line number would point into this
       helper and not at the table row that failed. The call under test has already run as an
       argument, so the message read below was left after it. */
    if (status != expected) {
        fprintf(stderr, "%s: status %d, expected %d\n", what, (int)status, (int)expected);
        ++failures;
    }
    if (strlen(yammle_error_message()) < 10) {
        fprintf(stderr, "%s: no message\n", what);
        ++failures;
    }
}

/* The character events of a line: how many, and the one at index `at`. */
static size_t characterEvents(const yammle_line* line, size_t at, yammle_event* found) {
    size_t count = 0;
    const yammle_event* events = yammle_line_events(line, &count);
    size_t characters = 0;
    for (size_t i = 0; i < count; ++i) {
        /* The count goes up only for character events, because the right side of && is skipped for
           other kinds. If the line has no character at that index, found is left untouched. */
        if (events[i].kind == YAMMLE_EVENT_CHARACTER && characters++ == at) {
            *found = events[i];
        }
    }
    return characters;
}

static void markupIsNotRevealedAndSilenceIsALine(void) {
    yammle_voice* voice = NULL;
    CHECK(yammle_voice_from_name("default", &voice) == YAMMLE_OK);
    /* "[b]Hi[/b] " and a flag: four characters shown, the flag one of two code points and four
     * UTF-16 units, its bytes where the caller's text has them. */
    const char* text = "[b]Hi[/b] \xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";
    yammle_line* line = NULL;
    CHECK(yammle_line_open(voice, text, strlen(text), NULL, &line) == YAMMLE_OK);
    yammle_event flag;
    /* Gives the fields defined values in case characterEvents finds no fourth character and writes
       nothing. */
    memset(&flag, 0, sizeof flag);
    CHECK(characterEvents(line, 3, &flag) == 4);
    /* The three ranges count different units. H, i and the space take positions 0 to 2, so the
       flag starts at 3 both in code points and in UTF-16 units, and ends at 5 and 7. Bytes also
       count the tags: 3 for [b], 2 for Hi, 4 for [/b] and 1 for the space put the flag at 10, and
       its two code points of four bytes each end at 18. */
    CHECK(flag.char_begin == 3 && flag.char_end == 5);
    CHECK(flag.utf16_begin == 3 && flag.utf16_end == 7);
    CHECK(flag.byte_begin == 10 && flag.byte_end == 18);
    yammle_line_free(line);

    /* Markup none speaks the brackets' letters; an older options struct reads the tags. */
    yammle_line_options options;
    yammle_line_options_default(&options);
    options.markup = YAMMLE_MARKUP_NONE;
    CHECK(yammle_line_open(voice, "[b]x", 4, &options, &line) == YAMMLE_OK);
    CHECK(characterEvents(line, 0, &flag) == 4);
    yammle_line_free(line);
    /* The options still ask for no markup, but that field now lies outside the stated size. The
       tags are read as by default, which leaves only the x. */
    options.struct_size = offsetof(yammle_line_options, markup);
    CHECK(yammle_line_open(voice, "[b]x", 4, &options, &line) == YAMMLE_OK);
    CHECK(characterEvents(line, 0, &flag) == 1);
    yammle_line_free(line);
    /* Also restores the full struct_size. With the shortened one, the bad markup value below would
       lie outside the struct and not be looked at. */
    yammle_line_options_default(&options);
    options.markup = 7;
    yammle_line* noLine = NULL;
    expectFailure(yammle_line_open(voice, "x", 1, &options, &noLine), YAMMLE_ERROR_OUT_OF_RANGE,
                  "markup");
    CHECK(noLine == NULL);

    /* Blips: the default rate is 30 a second, one slot of 1470 frames per character, and a rate
     * outside 5 to 50 is refused; an older options struct speaks syllables. */
    yammle_line_options_default(&options);
    CHECK(options.blips == 0 && options.blips_per_second == 30.0);
    options.blips = 1;
    CHECK(yammle_line_open(voice, "ab", 2, &options, &line) == YAMMLE_OK);
    /* At 44100 Hz and 30 blips a second a slot is 44100 / 30 = 1470 frames, and two characters
       take two of them, 2940 frames. */
    CHECK(yammle_line_frames(line) == 2 * 1470);
    yammle_line_free(line);
    options.blips_per_second = 4.0;
    expectFailure(yammle_line_open(voice, "ab", 2, &options, &noLine), YAMMLE_ERROR_OUT_OF_RANGE,
                  "blips_per_second");
    /* NaN compares false with every number, so a test for too low or too high alone would let it
       through. */
    options.blips_per_second = NAN;
    expectFailure(yammle_line_open(voice, "ab", 2, &options, &noLine), YAMMLE_ERROR_OUT_OF_RANGE,
                  "blips_per_second NaN");
    /* Ends the struct before blips, so the 1 set above is not read. The line must open although
       the rate still holds NaN, and its length must differ from the 2940 frames of two blips. */
    options.struct_size = offsetof(yammle_line_options, blips);
    CHECK(yammle_line_open(voice, "ab", 2, &options, &line) == YAMMLE_OK);
    CHECK(yammle_line_frames(line) != 2 * 1470);
    yammle_line_free(line);

    /* A line of punctuation alone is the silence of its pause: 500 ms, one long pause. */
    CHECK(yammle_line_open(voice, "...", 3, NULL, &line) == YAMMLE_OK);
    CHECK(yammle_line_frames(line) == 22050);
    size_t count = 0;
    const yammle_event* events = yammle_line_events(line, &count);
    int pauses = 0;
    for (size_t i = 0; i < count; ++i) {
        /* Each comparison gives 0 or 1, so this counts the events that are a long pause of the
           full 22050 frames, half a second at 44100 Hz. Exactly one is expected. */
        pauses += events[i].kind == YAMMLE_EVENT_PAUSE && events[i].pause == YAMMLE_PAUSE_LONG &&
                  events[i].length_frames == 22050;
        CHECK(events[i].kind != YAMMLE_EVENT_SYLLABLE);
    }
    CHECK(pauses == 1);
    float* silence = calloc(22050, sizeof(float));
    CHECK(readToEnd(line, silence, 256) == 22050);
    for (size_t i = 0; i < 22050; ++i) {
        CHECK(silence[i] == 0.0F);
    }
    free(silence);
    yammle_line_free(line);
    yammle_voice_free(voice);
}

static void badInputsFailWithTheirStatusAndWriteNothing(void) {
    yammle_voice* voice = NULL;
    yammle_voice_from_name("default", &voice);
    /* The handles start as SENTINEL and not as NULL, so that a NULL afterwards proves the failing
       call cleared them. They are set again before a call whose handle is checked, and must never
       be read through or freed while they hold this value. */
    yammle_voice* noVoice = SENTINEL;
    yammle_line* noLine = SENTINEL;
    yammle_babble* noBabble = SENTINEL;

    expectFailure(yammle_voice_from_name(NULL, &noVoice), YAMMLE_ERROR_NULL_ARGUMENT, "no name");
    CHECK(noVoice == NULL);
    noVoice = SENTINEL;
    expectFailure(yammle_voice_from_name("nobody", &noVoice), YAMMLE_ERROR_UNKNOWN_VOICE,
                  "unknown voice");
    CHECK(noVoice == NULL);
    CHECK(strstr(yammle_error_message(), "nobody") != NULL);
    expectFailure(yammle_voice_from_name("robot", NULL), YAMMLE_ERROR_NULL_ARGUMENT,
                  "no place for the voice");

    /* Each row has one flaw. All of them give the same status, even the frequency out of range,
       which would be YAMMLE_ERROR_OUT_OF_RANGE if it came through the settings struct. */
    const struct {
        const char* json;
        const char* what;
    } badVoices[] = {
        {"{", "not JSON"},
        {"[1, 2]", "not an object"},
        {"{\"name\": \"x\", \"freqFromHz\": 5}", "out of range"},
        {"{\"name\": \"x\", \"loudness\": 5}", "unknown key"},
        {"{\"name\": \"x\", \"name\": \"y\"}", "key given twice"},
        {"{\"freqFromHz\": 100}", "no name"},
    };
    for (size_t i = 0; i < sizeof badVoices / sizeof badVoices[0]; ++i) {
        noVoice = SENTINEL;
        expectFailure(
            yammle_voice_from_json(badVoices[i].json, strlen(badVoices[i].json), &noVoice),
            YAMMLE_ERROR_BAD_VOICE, badVoices[i].what);
        CHECK(noVoice == NULL);
    }

    yammle_voice_settings settings;
    yammle_voice_settings_default(&settings);
    settings.freq_to_hz = 5000;
    noVoice = SENTINEL;
    expectFailure(yammle_voice_from_settings(&settings, &noVoice), YAMMLE_ERROR_OUT_OF_RANGE,
                  "setting out of range");
    /* The message names the setting by its JSON key, freqToHz, and not by the field of the C
       struct. */
    CHECK(noVoice == NULL && strstr(yammle_error_message(), "freqToHz") != NULL);
    /* Takes the defaults again to undo the 5000 Hz, so that the size of 0 is the only thing wrong. */
    yammle_voice_settings_default(&settings);
    settings.struct_size = 0;
    expectFailure(yammle_voice_from_settings(&settings, &noVoice), YAMMLE_ERROR_OUT_OF_RANGE,
                  "no struct size");

    char small[8] = "unused";
    size_t length = 0;
    expectFailure(yammle_voice_to_json(voice, small, sizeof small, &length),
                  YAMMLE_ERROR_BUFFER_TOO_SMALL, "small buffer");
    /* The buffer keeps its old content, with no partial text in it, and the length is still
       reported so that the caller can make room and call again. */
    CHECK(strcmp(small, "unused") == 0 && length > sizeof small);

    char tooLong[2100];
    /* Filled to the last byte without a terminating zero, so its length has to come from sizeof
       and never from strlen. */
    memset(tooLong, 'a', sizeof tooLong);
    /* Lengths are in bytes and must be kept in step with the texts: the pitch row is 1 + 10 + 1 =
       12. The byte FF never occurs in UTF-8, and ED A0 80 would encode U+D800, a surrogate, which
       UTF-8 does not allow. */
    const struct {
        const char* text;
        size_t length;
        yammle_status expected;
        const char* what;
    } badTexts[] = {
        {NULL, 3, YAMMLE_ERROR_NULL_ARGUMENT, "no text"},
        {"ab\xFF", 3, YAMMLE_ERROR_BAD_UTF8, "bad UTF-8"},
        {"\xED\xA0\x80", 3, YAMMLE_ERROR_BAD_UTF8, "a surrogate"},
        {"", 0, YAMMLE_ERROR_NOTHING_TO_SAY, "empty"},
        {" [b] {/i} ", 10, YAMMLE_ERROR_NOTHING_TO_SAY, "only markup"},
        {"a{pitch=30}b", 12, YAMMLE_ERROR_BAD_TAG, "a pitch out of range"},
        {tooLong, sizeof tooLong, YAMMLE_ERROR_TEXT_TOO_LONG, "too long"},
    };
    for (size_t i = 0; i < sizeof badTexts / sizeof badTexts[0]; ++i) {
        noLine = SENTINEL;
        expectFailure(yammle_line_open(voice, badTexts[i].text, badTexts[i].length, NULL, &noLine),
                      badTexts[i].expected, badTexts[i].what);
        CHECK(noLine == NULL);
    }
    noLine = SENTINEL;
    expectFailure(yammle_line_open(NULL, "hi", 2, NULL, &noLine), YAMMLE_ERROR_NULL_ARGUMENT,
                  "no voice");
    CHECK(noLine == NULL);

    yammle_line_options options;
    /* Each row has one bad value among good ones. The loop gives it to a line and to a babble, so
       both must refuse the same rates, formats and gains. */
    const struct {
        int32_t rate;
        int32_t format;
        double gainDb;
        const char* what;
    } badOptions[] = {
        {32000, YAMMLE_FORMAT_FLOAT32, 0.0, "rate"},
        {44100, 7, 0.0, "format"},
        {44100, YAMMLE_FORMAT_INT16, 30.0, "gain too high"},
        {44100, YAMMLE_FORMAT_INT16, NAN, "gain not a number"},
    };
    for (size_t i = 0; i < sizeof badOptions / sizeof badOptions[0]; ++i) {
        yammle_line_options_default(&options);
        options.sample_rate_hz = badOptions[i].rate;
        options.sample_format = badOptions[i].format;
        options.gain_db = badOptions[i].gainDb;
        noLine = SENTINEL;
        expectFailure(yammle_line_open(voice, "hi", 2, &options, &noLine),
                      YAMMLE_ERROR_OUT_OF_RANGE, badOptions[i].what);
        CHECK(noLine == NULL);
        yammle_babble_options babbleOptions;
        yammle_babble_options_default(&babbleOptions);
        babbleOptions.sample_rate_hz = badOptions[i].rate;
        babbleOptions.sample_format = badOptions[i].format;
        babbleOptions.gain_db = badOptions[i].gainDb;
        noBabble = SENTINEL;
        expectFailure(yammle_babble_open(voice, &babbleOptions, &noBabble),
                      YAMMLE_ERROR_OUT_OF_RANGE, badOptions[i].what);
        CHECK(noBabble == NULL);
    }

    float samples[4] = {0.5F, -0.5F, 0.25F, 0.0F};
    expectFailure(yammle_normalize_loudness(samples, 4, 100, -23.0, NULL),
                  YAMMLE_ERROR_OUT_OF_RANGE, "loudness rate");
    expectFailure(yammle_normalize_loudness(samples, 4, 44100, 0.0, NULL),
                  YAMMLE_ERROR_OUT_OF_RANGE, "loudness target");
    expectFailure(yammle_normalize_loudness(NULL, 4, 44100, -23.0, NULL),
                  YAMMLE_ERROR_NULL_ARGUMENT, "loudness samples");
    /* The refused calls must leave the samples as they were, although normalising works in place. */
    CHECK(samples[0] == 0.5F && samples[1] == -0.5F);

    /* Calls without a handle do nothing. */
    CHECK(yammle_line_read(NULL, samples, 4) == 0);
    CHECK(yammle_line_frames(NULL) == 0);
    /* Starts at 5 so that a 0 afterwards shows the call wrote it. */
    size_t count = 5;
    CHECK(yammle_line_events(NULL, &count) == NULL && count == 0);
    yammle_line_free(NULL);
    yammle_babble_free(NULL);
    yammle_voice_free(NULL);
    yammle_voice_free(voice);
}

int main(void) {
    versionAndNoErrorYet();
    everyBuiltInVoiceOpens();
    voicesGoToTextAndBack();
    anOlderSettingsStructKeepsTheNewerDefaults();
    aLineIsReadInBlocksWithItsEvents();
    babbleIsReadAndNormalised();
    markupIsNotRevealedAndSilenceIsALine();
    badInputsFailWithTheirStatusAndWriteNothing();
    /* The exit code is what a test runner sees, so any failed check has to make it nonzero. */
    if (failures > 0) {
        fprintf(stderr, "%d check(s) failed\n", failures);
        return 1;
    }
    puts("every check passed");
    return 0;
}
