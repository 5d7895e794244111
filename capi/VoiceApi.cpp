// The C library's voices: built-in, from a voice file's text, from settings, and back to text.
#include "capi/BuiltInVoices.h"
#include "capi/EffectBits.h"
#include "capi/ErrorState.h"
#include "capi/Handles.h"
#include "capi/VersionedStruct.h"

#include <cstring>
#include <memory>
#include <string>

using namespace yammle;
using namespace yammle::capi;

namespace {

// Implements the C functions that make, inspect and free voice handles. settingsOf and voiceOf
// translate between a Voice and the flat C settings struct, and voiceFromDocument turns voice file
// text into a new handle. Built-in names, JSON and settings all go through that one reader, except
// the name "default", which is built directly; settings are first written out as a document for
// it. The caller owns a returned handle until yammle_voice_free. settingsOf fills the struct by
// position, so its order must match the C header.
yammle_voice_settings settingsOf(const Voice& voice) {
    const GeneratorSettings& s = voice.settings;
    const LineSettings& line = voice.line;
    return {sizeof(yammle_voice_settings),
            s.durationMs,
            s.freqFromHz,
            s.freqToHz,
            s.segmentCountSetting,
            s.minSegmentPercent,
            s.envelopeWidth,
            s.distortOn,
            s.filterOn,
            s.metallicOn,
            s.chorusOn,
            s.wobbleOn,
            s.chorusAmount,
            s.wobbleRate,
            line.syllablesPerSecond,
            line.wordGapMs,
            line.pauseMs,
            line.longPauseMs,
            line.statementFallSemitones,
            effectBit(line.signatureEffect)};
}

Voice voiceOf(const yammle_voice_settings& given) {
    // The C settings carry no name, so the voice gets a fixed one.
    Voice voice{"custom", "", {}, {}};
    GeneratorSettings& s = voice.settings;
    s.durationMs = given.duration_ms;
    s.freqFromHz = given.freq_from_hz;
    s.freqToHz = given.freq_to_hz;
    s.segmentCountSetting = given.segment_count_setting;
    s.minSegmentPercent = given.min_segment_percent;
    s.envelopeWidth = given.envelope_width;
    s.distortOn = given.distort_on;
    s.filterOn = given.filter_on;
    s.metallicOn = given.metallic_on;
    s.chorusOn = given.chorus_on;
    s.wobbleOn = given.wobble_on;
    s.chorusAmount = given.chorus_amount;
    s.wobbleRate = given.wobble_rate;
    // Filled by position too; members of LineSettings after these six would keep their defaults. A
    // bit that effectOfBit does not know turns into Effect::None here, so
    // yammle_voice_from_settings refuses such a bit before it calls voiceOf.
    voice.line = {given.syllables_per_second,
                  given.word_gap_ms,
                  given.pause_ms,
                  given.long_pause_ms,
                  given.statement_fall_semitones,
                  effectOfBit(given.signature_effect).value_or(Effect::None)};
    return voice;
}

// A voice from a voice file's text, or the failure (refused) with the reader's reason.
yammle_status voiceFromDocument(std::string_view text, yammle_voice** voice,
                                yammle_status refused = YAMMLE_ERROR_BAD_VOICE) {
    VoiceReadResult read = voiceFromText(text);
    if (!read.voice) {
        // The handle is written only after the text has been read, so a refusal allocates none.
        return fail(refused, "The voice is refused: " + read.error + ".");
    }
    *voice = new yammle_voice{std::move(*read.voice)};
    return YAMMLE_OK;
}

} // namespace

extern "C" {

void yammle_voice_settings_default(yammle_voice_settings* settings) {
    if (settings != nullptr) {
        *settings = settingsOf(Voice{});
    }
}

const char* const* yammle_voice_names(void) {
    return builtInVoiceNames();
}

yammle_status yammle_voice_from_name(const char* name, yammle_voice** voice) {
    return guarded([&] {
        if (clearHandle(voice) == nullptr || name == nullptr) {
            return nullArgument(voice == nullptr ? "voice" : "name");
        }
        // Compared before the built-in voices are looked up, so this name needs no voice text: it
        // is a Voice with default settings.
        if (std::strcmp(name, "default") == 0) {
            *voice = new yammle_voice{Voice{"default", "", {}, {}}};
            return YAMMLE_OK;
        }
        const std::optional<std::string_view> text = builtInVoiceText(name);
        if (!text) {
            return fail(YAMMLE_ERROR_UNKNOWN_VOICE, std::string("No built-in voice is called \"") +
                                                        name +
                                                        "\"; yammle_voice_names() lists them.");
        }
        return voiceFromDocument(*text, voice);
    });
}

yammle_status yammle_voice_from_json(const char* json, size_t length, yammle_voice** voice) {
    return guarded([&] {
        // clearHandle stands first in the condition, so it runs even when json is null. A null
        // json is refused whatever the length.
        if (clearHandle(voice) == nullptr || json == nullptr) {
            return nullArgument(voice == nullptr ? "voice" : "json");
        }
        // Exactly length bytes are read, so the text needs no terminating zero.
        return voiceFromDocument(std::string_view(json, length), voice);
    });
}

yammle_status yammle_voice_from_settings(const yammle_voice_settings* settings,
                                         yammle_voice** voice) {
    return guarded([&] {
        if (clearHandle(voice) == nullptr || settings == nullptr) {
            return nullArgument(voice == nullptr ? "voice" : "settings");
        }
        // Starts from the defaults, so a caller whose shorter struct ends before the line settings
        // still gets default values for them.
        yammle_voice_settings taken = settingsOf(Voice{});
        if (const yammle_status status = takeVersioned(*settings, taken, "settings");
            status != YAMMLE_OK) {
            return status;
        }
        // Must come before voiceOf, which would silently replace an unknown bit with no effect.
        if (!effectOfBit(taken.signature_effect)) {
            return fail(YAMMLE_ERROR_OUT_OF_RANGE,
                        "settings->signature_effect is " + std::to_string(taken.signature_effect) +
                            "; it must be 0 or one YAMMLE_EFFECT_* bit.");
        }
        // Checked as a voice file is, so that both refuse the same values with the same words.
        return voiceFromDocument(voiceDocument(voiceOf(taken)), voice, YAMMLE_ERROR_OUT_OF_RANGE);
    });
}

yammle_status yammle_voice_get_settings(const yammle_voice* voice,
                                        yammle_voice_settings* settings) {
    return guarded([&] {
        if (voice == nullptr || settings == nullptr) {
            return nullArgument(voice == nullptr ? "voice" : "settings");
        }
        const yammle_voice_settings all = settingsOf(voice->voice);
        // struct_size is input here: the caller must set it before the call, since it bounds what
        // is written.
        if (settings->struct_size < sizeof(settings->struct_size)) {
            return fail(YAMMLE_ERROR_OUT_OF_RANGE,
                        "settings->struct_size must be set; yammle_voice_settings_default sets "
                        "it.");
        }
        // Takes the smaller size, so neither struct is overrun. If the caller says 48 bytes and
        // the library's struct has 100, 48 are written.
        const size_t covered = std::min(settings->struct_size, sizeof(all));
        std::memcpy(static_cast<void*>(settings), &all, covered);
        // The copy has just put the library's full size into this field; it is set back to the
        // bytes really filled, 48 in that example.
        settings->struct_size = covered;
        return YAMMLE_OK;
    });
}

yammle_status yammle_voice_to_json(const yammle_voice* voice, char* buffer, size_t capacity,
                                   size_t* length) {
    return guarded([&] {
        // A null buffer is accepted with capacity 0, which is how a caller asks for the length
        // alone.
        if (voice == nullptr || length == nullptr || (buffer == nullptr && capacity > 0)) {
            return nullArgument(voice == nullptr    ? "voice"
                                : length == nullptr ? "length"
                                                    : "buffer");
        }
        const std::string document = voiceDocument(voice->voice);
        *length = document.size();
        // *length is set by now, so the caller can allocate and call again. It leaves out the
        // terminating zero: a text of 300 bytes reports 300 but needs a capacity of 301. With a
        // null buffer this always returns, so the copy below never sees one.
        if (capacity < document.size() + 1) {
            return fail(YAMMLE_ERROR_BUFFER_TOO_SMALL,
                        "The voice's text needs " + std::to_string(document.size() + 1) +
                            " bytes; the buffer holds " + std::to_string(capacity) + ".");
        }
        std::memcpy(buffer, document.c_str(), document.size() + 1);
        return YAMMLE_OK;
    });
}

// Deleting a null handle does nothing.
void yammle_voice_free(yammle_voice* voice) {
    delete voice;
}

} // extern "C"
