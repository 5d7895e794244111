// The command line of yammle: subcommands and options, their help, and their validation.
#include "cli/CommandLine.h"

#include "cli/ArgumentValues.h"
#include "cli/AudioSprite.h"
#include "cli/FormatConflict.h"
#include "cli/RunOutputs.h"
#include "cli/SpriteManifestPlace.h"
#include "cli/VoiceChoice.h"
#include "core/Constants.h"
#include "core/SettingTable.h"
#include "file/MouthCueFile.h"
#include "file/ScriptFile.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace yammle {

namespace {

// Turns the program's arguments into one checked request for the chosen subcommand. The argument
// structs share a path: addTo binds their members to CLI11 options, parsing fills them, mostly as
// raw text, and check converts them into a request. A --voice is loaded between parsing and
// checking, because its settings are the defaults that other options override. The checks report
// into one ArgumentProblems, which keeps the first problem only, so their order decides which
// message the user sees. Any problem means no request and ExitCode::BadInput.
constexpr int64_t SEED_MAX = 4294967295;
constexpr int32_t COUNT_MAX = 10000;

// A generator setting given as a whole number: its name, range and default come from the
// setting table and show in the help.
struct IntegerSetting {
    SettingRow setting;
    const char* valueName;
    const char* description;

    // The same text names the option in the help and in its error messages, so both follow the
    // setting table.
    [[nodiscard]] std::string option() const { return "--" + std::string(setting.name); }
};

// The order matters: values and options in GeneratorArguments are indexed like this array, and the
// assertion below ties it to the setting table.
constexpr std::array<IntegerSetting, SETTING_TABLE.size()> INTEGER_SETTINGS = {{
    {DURATION_SETTING, "MS", "Length of each sequence in ms"},
    {FREQ_FROM_SETTING, "HZ", "Lowest note pitch in Hz, at most --freq-to"},
    {FREQ_TO_SETTING, "HZ", "Highest note pitch in Hz"},
    {SEGMENT_COUNT_SETTING, "N", "Num Of Sgmts: more gives more, shorter segments"},
    {MIN_SEGMENT_SETTING, "PCT", "Min Sgmt Length, in % of an even share"},
    {ENVELOPE_SETTING, "W", "Width of each segment's bell-shaped envelope"},
    {CHORUS_AMOUNT_SETTING, "N", "Upper limit of the chorus parameters"},
    {WOBBLE_RATE_SETTING, "N", "Tremolo rate: N*N/100 Hz"},
}};

// Every row of the setting table is an option, in the table's order.
static_assert([] {
    // Compares the member pointers, through which check later stores the values, so a misplaced
    // row stops the build.
    for (size_t i = 0; i < SETTING_TABLE.size(); ++i) {
        if (INTEGER_SETTINGS[i].setting.field != SETTING_TABLE[i].field) {
            return false;
        }
    }
    return true;
}());

// A check box of the window: the effect may be applied to segments at random.
struct EffectSwitch {
    SettingRow setting; // 0 or 1
    const char* description;
};

constexpr std::array<EffectSwitch, 5> EFFECT_SWITCHES = {{
    {DISTORT_SETTING, "Allow waveshaping distortion on segments"},
    {FILTER_SETTING, "Allow band-pass and low-pass filters"},
    {METALLIC_SETTING, "Allow a very short multi-tap delay"},
    {CHORUS_SETTING, "Allow the chorus (see --chorus-amount)"},
    {WOBBLE_SETTING, "Allow the tremolo (see --wobble-rate)"},
}};

// rangeText(0, 10000, 250) gives " [0..10000, default 250]"; the leading space lets it follow a
// description directly.
std::string rangeText(int64_t low, int64_t high, int64_t defaultValue) {
    return " [" + std::to_string(low) + ".." + std::to_string(high) + ", default " +
           std::to_string(defaultValue) + "]";
}

constexpr const char* RANDOM_SEED_HELP =
    "Random seed [0..4294967295, default: a random seed, printed as \"seed: N\"]";

// The raw texts of the generator options of one subcommand, checked after parsing.
struct GeneratorArguments {
    // Kept as text so that the parser accepts anything, such as "--duration abc", and
    // integerInRange can refuse it with a message that gives the range.
    std::array<std::string, INTEGER_SETTINGS.size()> values;
    // An entry stays null when addTo leaves its setting out, so each use must test for null first.
    std::array<CLI::Option*, INTEGER_SETTINGS.size()> options{};
    // Has a meaning only when the matching entry of effectOptions was given: false can be either
    // "turned off" or "not mentioned".
    std::array<bool, EFFECT_SWITCHES.size()> effects{};
    std::array<CLI::Option*, EFFECT_SWITCHES.size()> effectOptions{};
    std::string seed;
    CLI::Option* seedOption = nullptr;
    std::string voice;
    CLI::Option* voiceOption = nullptr;
    GeneratorSettings voiceSettings;                // the defaults the options override
    LineSettings voiceLine;                         // how the voice speaks a line of text
    std::optional<std::filesystem::path> voicePath; // the voice file read

    // Settings in leftOut are not options of this command.
    void addTo(CLI::App& command, const char* seedHelp = RANDOM_SEED_HELP,
               std::span<const SettingRow> leftOut = {}) {
        // CLI11 writes into the bound members while parsing, so this struct must stay at the same
        // address from here until parsing is done.
        voiceOption = command
                          .add_option("--voice", voice,
                                      "A voice: its settings are the defaults of the options "
                                      "below\n(a built-in name, one of yours, or a voice file); "
                                      "--no-distort\nand the like turn off an effect it allows")
                          ->type_name("NAME|FILE");
        seedOption = command.add_option("--seed", seed, seedHelp)->type_name("N");
        for (size_t i = 0; i < INTEGER_SETTINGS.size(); ++i) {
            const IntegerSetting& integer = INTEGER_SETTINGS[i];
            const SettingRow& setting = integer.setting;
            // Rows are matched by the field they set. A setting left out gets no option, so typing
            // it is a parse error, and its null pointer makes check keep the voice's value.
            if (std::any_of(leftOut.begin(), leftOut.end(),
                            [&](const SettingRow& row) { return row.field == setting.field; })) {
                continue;
            }
            options[i] = command
                             .add_option(integer.option(), values[i],
                                         integer.description + rangeText(setting.low, setting.high,
                                                                         startValueOf(setting)))
                             ->type_name(integer.valueName);
        }
        for (size_t i = 0; i < EFFECT_SWITCHES.size(); ++i) {
            // --no-distort and the like turn off an effect that a voice allows.
            const std::string name(EFFECT_SWITCHES[i].setting.name);
            // The "!" form stores false in the same bool. For distort, --distort sets effects[i]
            // to true and --no-distort sets it to false; both raise the option's count, which is
            // how check tells them from silence.
            effectOptions[i] = command.add_flag("--" + name + ",!--no-" + name, effects[i],
                                                EFFECT_SWITCHES[i].description);
        }
    }

    [[nodiscard]] bool anyGiven() const {
        bool given = seedOption->count() > 0 || voiceOption->count() > 0;
        // Looks at counts and not at values, so an option that repeats its default still counts as
        // given.
        for (const CLI::Option* option : options) {
            given = given || (option != nullptr && option->count() > 0);
        }
        for (const CLI::Option* option : effectOptions) {
            // No null test is needed: the effect options are all created, whatever leftOut holds.
            given = given || option->count() > 0;
        }
        return given;
    }

    // Reads the --voice file; prints why on failure.
    [[nodiscard]] std::optional<ExitCode> loadVoice(std::ostream& err) {
        // An empty result means success here, so without --voice the default-constructed settings
        // simply stay in place.
        if (voiceOption->count() == 0) {
            return std::nullopt;
        }
        const VoiceLookup lookup = lookUpVoice(voice);
        // Notes are printed before the result is looked at, so they appear for a failed lookup
        // too.
        for (const std::string& note : lookup.notes) {
            err << note << "\n";
        }
        if (!lookup.voice) {
            err << lookup.message << "\n";
            return lookup.failure;
        }
        // Must happen before check, which copies these members into the request as the base that
        // typed options change.
        voiceSettings = lookup.voice->settings;
        voiceLine = lookup.voice->line;
        voicePath = lookup.path;
        return std::nullopt;
    }

    [[nodiscard]] GeneratorRequest check(ArgumentProblems& problems) const {
        // Starts from the voice's settings, or the plain defaults without a voice. Only options
        // that were typed change them below, and each accepted one is also listed in given, so a
        // later step can tell a choice of the user's from a value of the voice's.
        GeneratorRequest request{voiceSettings, {}, std::nullopt, voicePath};
        if (seedOption->count() > 0) {
            if (const auto value = integerInRange("--seed", seed, 0, SEED_MAX, problems)) {
                // SEED_MAX is 2^32 - 1, the largest value of 32 unsigned bits, so this cast loses
                // nothing.
                request.seed = static_cast<uint32_t>(*value);
            }
        }
        for (size_t i = 0; i < INTEGER_SETTINGS.size(); ++i) {
            const IntegerSetting& integer = INTEGER_SETTINGS[i];
            const SettingRow& setting = integer.setting;
            // Skips settings that this command does not offer and those the user did not type;
            // both keep the voice's value.
            if (options[i] == nullptr || options[i]->count() == 0) {
                continue;
            }
            if (const auto value = integerInRange(integer.option(), values[i], setting.low,
                                                  setting.high, problems)) {
                request.settings.*setting.field = static_cast<int32_t>(*value);
                request.given.push_back({setting.field, static_cast<int32_t>(*value)});
            }
        }
        for (size_t i = 0; i < EFFECT_SWITCHES.size(); ++i) {
            if (effectOptions[i]->count() > 0) {
                // With a voice that allows distortion, --no-distort has a count of 1 and
                // effects[i] false, so the voice's 1 becomes 0. Without the option the voice's
                // value stands.
                request.settings.*EFFECT_SWITCHES[i].setting.field = effects[i] ? 1 : 0;
                request.given.push_back({EFFECT_SWITCHES[i].setting.field, effects[i] ? 1 : 0});
            }
        }
        // Compared only after voice and options are merged, because either bound may come from
        // either source: a voice that starts at 300 Hz clashes with --freq-to 200 although each
        // number is within its own range.
        if (request.settings.freqFromHz > request.settings.freqToHz) {
            problems.add("--freq-from (" + std::to_string(request.settings.freqFromHz) +
                         ") must not exceed --freq-to (" +
                         std::to_string(request.settings.freqToHz) + ")");
        }
        return request;
    }
};

// --format, --rate and --loudness of the subcommands that write standard audio files.
struct FormatArguments {
    // The defaults are texts too and pass through the same conversion as typed values, so each
    // must be one that its converter accepts, or a command without the option would fail.
    std::string sampleFormat = "pcm16";
    std::string rate = std::to_string(SAMPLE_RATE_HZ);
    std::string loudness;
    CLI::Option* loudnessOption = nullptr;
    CLI::Option* formatOption = nullptr;

    void addTo(CLI::App& command) {
        formatOption =
            command
                .add_option("--format", sampleFormat,
                            "Sample format of .wav and .flac: pcm16, pcm24 or float (.wav\nonly) "
                            "[default pcm16]; for output to - (standard output)\nthe kind of "
                            "file: yt, flac or ogg")
                ->type_name("F");
        command
            .add_option("--rate", rate,
                        "Sample rate of .wav, .flac and .ogg: 22050, 44100 or 48000\n[default "
                        "44100]; .yt is always 44100")
            ->type_name("R");
        loudnessOption = command
                             .add_option("--loudness", loudness,
                                         "Normalise each .wav, .flac and .ogg file to this "
                                         "integrated\nloudness (EBU R 128), true peak at most -1 "
                                         "dBTP [-60..-5]")
                             ->type_name("LUFS");
    }

    // For standard output ("-") --format names the kind of file instead (streamedKindNamed),
    // and the sample format stays 16-bit.
    [[nodiscard]] AudioFormat check(bool toStandardOutput, ArgumentProblems& problems) const {
        AudioFormat format;
        // On standard output the text is a kind of file such as "flac", which sampleFormatNamed
        // would refuse, so it is left to checkOutputKind.
        if (!toStandardOutput) {
            if (const auto value = sampleFormatNamed(sampleFormat, problems)) {
                format.sampleFormat = *value;
            }
        }
        // Stays false for standard output, so that naming the kind of file is not mistaken for
        // choosing a sample format.
        format.sampleFormatGiven = !toStandardOutput && formatOption->count() > 0;
        if (const auto value = outputRate(rate, problems)) {
            format.sampleRateHz = *value;
        }
        if (loudnessOption->count() > 0) {
            // The optional is stored as it comes: a refused text leaves the loudness unset and a
            // problem recorded.
            format.loudnessLufs = decimalInRange("--loudness", loudness, LOUDNESS_LOW_LUFS,
                                                 LOUDNESS_HIGH_LUFS, problems);
        }
        return format;
    }
};

OutputKind checkOutputKind(std::string_view what, const std::string& path,
                           const FormatArguments& arguments, const AudioFormat& format,
                           ArgumentProblems& problems) {
    // "-" has no extension to go by, so its kind comes from --format; any other path is judged by
    // its name.
    const std::optional<OutputKind> kind =
        path == "-" ? streamedKindNamed(what, arguments.sampleFormat,
                                        arguments.formatOption->count() > 0, problems)
                    : outputKindForPath(path);
    // streamedKindNamed has already recorded the problem. The kind returned only lets the
    // remaining checks go on, since a recorded problem stops the run.
    if (!kind && path == "-") {
        return OutputKind::Sequence;
    }
    if (!kind) {
        problems.add(std::string(what) + " must end in .yt, .wav, .flac or .ogg, not \"" + path +
                     "\"");
        // Also just a stand-by value so that checking can continue; the request is dropped because
        // of the problem added above.
        return OutputKind::Wav;
    }
    // Needs a known kind and the checked format together, so callers must run
    // FormatArguments::check first. An empty text means that the two agree.
    const std::string conflict = formatConflict(*kind, format);
    if (!conflict.empty()) {
        problems.add(conflict);
    }
    return *kind;
}

constexpr int32_t SPRITE_GAP_MAX_MS = 10000;
// A sprite is held in memory until it is written: at most ten minutes of sound and gaps.
constexpr int64_t SPRITE_MAX_MS = 600000;

// --sprite, --sprite-gap and --manifest of render.
struct SpriteArguments {
    bool sprite = false;
    std::string gap;
    CLI::Option* gapOption = nullptr;
    std::string manifest;
    CLI::Option* manifestOption = nullptr;

    void addTo(CLI::App& command) {
        command.add_flag("--sprite", sprite,
                         "Write all --count sequences into the one output file, a gap\napart, "
                         "and a manifest of where each lies: FILE.json beside\nit when that "
                         "name is free or holds an earlier manifest of\nthe sprite, otherwise "
                         "name it with --manifest");
        gapOption = command
                        .add_option("--sprite-gap", gap,
                                    "Silence between the sequences of a sprite, in ms" +
                                        rangeText(0, SPRITE_GAP_MAX_MS, 250))
                        ->type_name("MS");
        manifestOption = command
                             .add_option("--manifest", manifest,
                                         "Write the manifest of --sprite to this file (needed "
                                         "for a\nsprite on standard output)")
                             ->type_name("FILE.json");
    }

    void check(RenderRequest& request, ArgumentProblems& problems) const {
        // --sprite-gap and --manifest are examined even without --sprite, so that they are refused
        // and not silently ignored.
        if (gapOption->count() > 0) {
            if (!sprite) {
                problems.add("--sprite-gap needs --sprite");
            }
            if (const auto value =
                    integerInRange("--sprite-gap", gap, 0, SPRITE_GAP_MAX_MS, problems)) {
                // Without the option, or with a refused value, the request keeps the gap it was
                // created with.
                request.spriteGapMs = static_cast<int32_t>(*value);
            }
        }
        request.sprite = sprite;
        if (manifestOption->count() > 0) {
            if (!sprite) {
                problems.add("--manifest needs --sprite");
            }
            if (manifest.empty()) {
                problems.add("--manifest needs a file name");
            }
        }
        if (!sprite) {
            return;
        }
        // Uses the output kind, and the length check below uses the count and the duration, so
        // RenderArguments::check must have filled in all three before this call.
        if (request.outputKind == OutputKind::Sequence) {
            problems.add("--sprite needs .wav, .flac or .ogg output");
        }
        // The cast makes the product 64 bits wide, since a large count times a long duration can
        // exceed 32 bits. One gap is counted per sequence: 100 × (5000 + 250) = 525000 ms is
        // accepted, and 120 × 5250 = 630000 ms is refused.
        const int64_t totalMs = static_cast<int64_t>(request.count) *
                                (request.generator.settings.durationMs + request.spriteGapMs);
        if (totalMs > SPRITE_MAX_MS) {
            problems.add("--sprite holds at most 600000 ms: --count × (--duration + --sprite-gap) "
                         "is " +
                         std::to_string(totalMs) + " ms");
        }
    }

    // Where the manifest goes, once everything else about the render has been found right.
    void placeManifest(RenderRequest& request, ArgumentProblems& problems) const {
        if (!sprite) {
            return;
        }
        // Records whether the user chose the name; without --manifest an empty optional is passed
        // on, and the place is derived from the output path.
        request.manifestNamed = manifestOption->count() > 0;
        std::string problem;
        // Fills request.manifestPath on success, which the check for clashing files needs
        // afterwards.
        if (!placeSpriteManifest(request.outputPath,
                                 request.manifestNamed ? std::optional(manifest) : std::nullopt,
                                 request.manifestPath, problem)) {
            problems.add(problem);
        }
    }
};

// A clash among the files of a run (see RunOutputs.h) is the last thing checked: every name is
// known by then.
void addFileClash(std::optional<std::string> clash, ArgumentProblems& problems) {
    // No clash leaves the problems untouched.
    if (clash) {
        problems.add(std::move(*clash));
    }
}

struct RenderArguments {
    GeneratorArguments generator;
    FormatArguments format;
    std::string output;
    std::string count;
    CLI::Option* countOption = nullptr;
    std::string timings;
    CLI::Option* timingsOption = nullptr;
    std::string saveVoice;
    CLI::Option* saveVoiceOption = nullptr;
    SpriteArguments sprite;

    void addTo(CLI::App& command) {
        command
            .add_option("-o,--output", output,
                        "Output file: .yt (sequence file), .wav, .flac or .ogg;\nwith --count K "
                        "above 1: FILE-1.ext to FILE-K.ext, zero-padded;\n- for standard "
                        "output (with --format yt, flac or ogg)")
            ->type_name("FILE")
            ->required();
        generator.addTo(command);
        countOption = command
                          .add_option("--count", count,
                                      "Number of sequences, planned in a row from the one seed" +
                                          rangeText(1, COUNT_MAX, 1))
                          ->type_name("K");
        format.addTo(command);
        timingsOption =
            command
                .add_option(
                    "--timings", timings,
                    "Also write a JSON document for lip-sync: each sequence's seed,\nsettings, "
                    "length and segments (first sample, length, note,\nvowel preset, "
                    "effects)")
                ->type_name("FILE.json");
        saveVoiceOption = command
                              .add_option("--save-voice", saveVoice,
                                          "Also keep the settings of this render as a voice file")
                              ->type_name("FILE.json");
        sprite.addTo(command);
    }

    [[nodiscard]] RenderRequest check(ArgumentProblems& problems) const {
        RenderRequest request;
        // Must come before sprite.check, which reads the duration from the merged settings.
        request.generator = generator.check(problems);
        request.format = format.check(output == "-", problems);
        request.outputPath = output;
        // Placed before checkOutputKind so that "-o=out" gets the advice about "=" and not a
        // complaint about its extension: only the first problem is kept.
        refuseJoinedOutputOption(output, problems);
        request.outputKind = checkOutputKind("--output", output, format, request.format, problems);
        if (countOption->count() > 0) {
            // A refused count leaves the request's own default, so the checks below still have a
            // number to work with.
            if (const auto value = integerInRange("--count", count, 1, COUNT_MAX, problems)) {
                request.count = static_cast<int32_t>(*value);
            }
        }
        // Follows the generator, the output kind and the count, all of which it reads from the
        // request.
        sprite.check(request, problems);
        // A sprite is one file, whatever the count.
        if (output == "-" && request.count > 1 && !sprite.sprite) {
            // Shows the count as it was typed; only an accepted count above 1 can lead here.
            problems.add("--output - (standard output) takes one sequence, not --count " + count);
        }
        if (timingsOption->count() > 0) {
            if (timings.empty()) {
                problems.add("--timings needs a file name");
            }
            request.timingsPath = timings;
        }
        if (saveVoiceOption->count() > 0) {
            request.saveVoicePath = saveVoice;
        }
        // Placing the manifest is put off until the output path and the sprite options have passed
        // their checks.
        if (!problems.any()) {
            sprite.placeManifest(request, problems);
        }
        // Asked again, because placing the manifest may itself have added a problem, and then its
        // path cannot be compared with the other files.
        if (!problems.any()) {
            addFileClash(renderFileClash(request), problems);
        }
        return request;
    }
};

struct ConvertArguments {
    FormatArguments format;
    std::string input;
    std::string output;

    void addTo(CLI::App& command) {
        command.add_option("IN", input, "Sequence file (any name), or a .wav, .flac or .ogg file")
            ->type_name("")
            ->required();
        command
            .add_option("OUT", output,
                        "Output file: .wav, .flac, .ogg or .yt; - for standard\noutput (with "
                        "--format yt, flac or ogg)")
            ->type_name("")
            ->required();
        format.addTo(command);
    }

    [[nodiscard]] ConvertRequest check(ArgumentProblems& problems) const {
        ConvertRequest request;
        request.inputPath = input;
        request.outputPath = output;
        request.format = format.check(output == "-", problems);
        request.outputKind = checkOutputKind("OUT", output, format, request.format, problems);
        // The clash is looked for only when the kind and the format are known to be right, so
        // those problems are reported first.
        if (!problems.any()) {
            addFileClash(convertFileClash(request), problems);
        }
        return request;
    }
};

struct PlayArguments {
    GeneratorArguments generator;
    std::string input;
    CLI::Option* inputOption = nullptr;

    void addTo(CLI::App& command) {
        inputOption = command
                          .add_option("FILE", input,
                                      "Sequence file to play; without it a new sequence "
                                      "is rendered from the options below")
                          ->type_name("");
        generator.addTo(command);
    }

    [[nodiscard]] PlayRequest check(ArgumentProblems& problems) const {
        PlayRequest request;
        request.generator = generator.check(problems);
        if (inputOption->count() > 0) {
            // The input file and the generator options exclude each other. The voice counts as a
            // generator option, and it is loaded before this check, so a voice that cannot be read
            // ends the run with its own message first.
            if (generator.anyGiven()) {
                problems.add("play takes either a FILE or render options, not both");
            }
            request.inputPath = input;
        }
        return request;
    }
};

constexpr const char* LINE_SEED_HELP =
    "Random seed [0..4294967295, default: one made from the text and\nthe voice, the same on "
    "every machine]";
// Settings that a spoken line decides itself: the text sets its length and segments.
constexpr std::array<SettingRow, 3> SETTINGS_THE_TEXT_SETS = {
    DURATION_SETTING, SEGMENT_COUNT_SETTING, MIN_SEGMENT_SETTING};

struct SayArguments {
    GeneratorArguments generator;
    FormatArguments format;
    std::string text;
    CLI::Option* textOption = nullptr;
    std::string lines;
    CLI::Option* linesOption = nullptr;
    std::string script;
    CLI::Option* scriptOption = nullptr;
    // The default is a text that passes the same check as a typed value.
    std::string markup = "tags";
    std::string output;
    CLI::Option* outputOption = nullptr;
    std::string syllableRate;
    CLI::Option* syllableRateOption = nullptr;
    std::string timings;
    CLI::Option* timingsOption = nullptr;
    std::string mouthCues;
    CLI::Option* mouthCuesOption = nullptr;
    bool play = false;
    bool blips = false;
    std::string blipsCps;
    CLI::Option* blipsCpsOption = nullptr;

    void addTo(CLI::App& command) {
        textOption = command.add_option("TEXT", text, "The line to speak (UTF-8)")->type_name("");
        linesOption = command
                          .add_option("--lines", lines,
                                      "Speak each non-empty line of this UTF-8 text file "
                                      "instead,\ninto "
                                      "numbered files like --count of render")
                          ->type_name("FILE.txt");
        scriptOption = command
                           .add_option("--script", script,
                                       "Speak the lines of this script instead: CSV with the "
                                       "columns\nid, text and voice, or a JSON array of {\"id\", "
                                       "\"text\", \"voice\"};\neach line's files are named "
                                       "by its id (out.wav: out-ID.wav)")
                           ->type_name("FILE.csv|.json");
        command
            .add_option("--markup", markup,
                        "tags: read the tags in braces and brackets (see the README);\nnone: "
                        "speak every character [default: tags]")
            ->type_name("tags|none");
        outputOption =
            command
                .add_option("-o,--output", output,
                            "Output file: .yt, .wav, .flac or .ogg (needed unless --play)")
                ->type_name("FILE");
        command.add_flag("--play", play, "Play each line through the default output device");
        // Uses the help text about a seed made from the text and the voice, in place of the random
        // one of render and play.
        generator.addTo(command, LINE_SEED_HELP, SETTINGS_THE_TEXT_SETS);
        syllableRateOption =
            command
                .add_option("--syllable-rate", syllableRate,
                            "Syllables per second [1..12, default 5, or the voice's]")
                ->type_name("R");
        command.add_flag("--blips", blips,
                         "Read the text in blips instead: one short blip per character,\n"
                         "for text whose speed the player sets");
        blipsCpsOption = command
                             .add_option("--blips-cps", blipsCps,
                                         "Characters per second of --blips [5..60, default 30]")
                             ->type_name("N");
        format.addTo(command);
        timingsOption =
            command
                .add_option("--timings", timings,
                            "Also write the timeline as JSON: when each character is\nrevealed, "
                            "where each syllable and pause lies")
                ->type_name("FILE.json");
        mouthCuesOption = command
                              .add_option("--mouth-cues", mouthCues,
                                          "Also write mouth cues (shapes A-H, X at rest) as .json "
                                          "or\n.tsv "
                                          "for lip sync")
                              ->type_name("FILE");
    }

    [[nodiscard]] SayRequest check(ArgumentProblems& problems) const {
        SayRequest request;
        request.generator = generator.check(problems);
        // The voice's way of speaking is the base; --syllable-rate and the blip options below
        // change this copy, so it must be taken before them.
        request.line = generator.voiceLine;
        request.format = format.check(output == "-", problems);
        // Each comparison counts as 0 or 1, so the sum is the number of sources given. Anything
        // but exactly one is refused: none gives 0, and TEXT together with --lines gives 2.
        if ((textOption->count() > 0) + (linesOption->count() > 0) + (scriptOption->count() > 0) !=
            1) {
            problems.add("say needs one of TEXT, --lines FILE.txt or --script FILE.csv|.json");
        }
        if (scriptOption->count() > 0) {
            request.scriptPath = script;
            if (!isScriptFileName(script)) {
                problems.add("--script must end in .csv or .json, not \"" + script + "\"");
            }
        }
        if (markup != "tags" && markup != "none") {
            problems.add("--markup must be tags or none, not \"" + markup + "\"");
        }
        // Any word but "none" gives Tags here; an unknown word has already been recorded as a
        // problem above.
        request.markup = markup == "none" ? MarkupMode::None : MarkupMode::Tags;
        if (textOption->count() > 0) {
            request.text = text;
        }
        if (linesOption->count() > 0) {
            request.linesPath = lines;
        }
        request.play = play;
        // An output is optional only with --play; with both, the request carries both. The checks
        // on the file name run only when there is one.
        if (outputOption->count() > 0) {
            request.outputPath = output;
            refuseJoinedOutputOption(output, problems);
            request.outputKind =
                checkOutputKind("--output", output, format, request.format, problems);
            // Standard output holds a single file, while --lines and --script name a file for each
            // line.
            if (output == "-" && (linesOption->count() > 0 || scriptOption->count() > 0)) {
                problems.add("--output - (standard output) takes one line, not --lines or "
                             "--script");
            }
        } else if (!play) {
            problems.add("say needs -o FILE or --play");
        }
        if (syllableRateOption->count() > 0) {
            if (const auto value =
                    decimalInRange("--syllable-rate", syllableRate, SYLLABLE_RATE_LOW,
                                   SYLLABLE_RATE_HIGH, problems)) {
                request.line.syllablesPerSecond = *value;
                // Kept apart from the line settings as well, so that a rate typed by the user can
                // be told from one that the voice brought.
                request.syllableRate = *value;
            }
        }
        if (blipsCpsOption->count() > 0 && !blips) {
            problems.add("--blips-cps needs --blips");
        }
        if (blips) {
            // The default rate is set first, and a typed --blips-cps replaces it below. Without
            // --blips the line settings keep the blip rate they came with.
            request.line.blipsPerSecond = BLIP_RATE_DEFAULT;
        }
        if (blips && blipsCpsOption->count() > 0) {
            // Read only together with --blips; without it the check above has already refused the
            // option.
            if (const auto value = decimalInRange("--blips-cps", blipsCps, BLIP_RATE_LOW,
                                                  BLIP_RATE_HIGH, problems)) {
                request.line.blipsPerSecond = *value;
            }
        }
        if (timingsOption->count() > 0) {
            request.timingsPath = timings;
        }
        if (mouthCuesOption->count() > 0) {
            // The name's ending decides the form of the cue file, so an unknown ending is refused
            // here, before anything is written.
            if (!isMouthCueFileName(mouthCues)) {
                problems.add("--mouth-cues must end in .json or .tsv, not \"" + mouthCues + "\"");
            }
            request.mouthCuesPath = mouthCues;
        }
        return request;
    }
};

constexpr const char* FOOTER =
    "Exit codes: 0 done; 1 a file could not be read or written, or the audio device failed;\n"
    "2 bad arguments, or an input that is not sound (nothing is written).\n"
    "convert, info and play FILE leave out a sequence file's last value, the trailing element\n"
    "that Save and render write after the sequence (or, when the size is not a multiple of 8,\n"
    "the incomplete bytes at its end), so a render converted later equals the same render\n"
    "written directly. A sequence file with NaN or infinite samples is not converted or played.";

bool isSay(int argc, const char* const* argv) {
    // Only the argument straight after the program name counts, and the size test keeps argv[1]
    // from being read when there is none.
    return argc > 1 && std::string_view(argv[1]) == "say";
}

// The arguments with say's "-- TEXT" moved to the end: after "--" the parser takes every
// argument as a TEXT, so options written after a TEXT that starts with '-' would be refused.
std::vector<const char*> withSayTextLast(int argc, const char* const* argv) {
    // Copies the pointers, not the texts, so argv must outlive the result.
    std::vector<const char*> arguments(argv, argv + argc);
    if (!isSay(argc, argv)) {
        return arguments;
    }
    // Starts after "yammle say". The offset of 2 is within the vector because isSay has made sure
    // of at least two arguments.
    const auto marker =
        std::find_if(arguments.begin() + 2, arguments.end(),
                     [](const char* argument) { return std::string_view(argument) == "--"; });
    // A "--" at the very end has no TEXT after it to move, and rotating by two would run past the
    // end.
    if (marker != arguments.end() && marker + 1 != arguments.end()) {
        // Moves the marker and the one argument after it to the end and keeps the order of the
        // rest: say -- -hi -o a.wav becomes say -o a.wav -- -hi, so -o is parsed as an option
        // again.
        std::rotate(marker, marker + 2, arguments.end());
    }
    return arguments;
}

// For a say without a TEXT whose parse error is about an argument starting with '-', the way to
// speak a text that starts with one; empty otherwise.
std::string dashTextHint(int argc, const char* const* argv, std::string_view error,
                         bool textGiven) {
    if (!isSay(argc, argv) || textGiven) {
        return {};
    }
    // Stops at "--", since what follows it is already taken as text. Options before it are
    // compared with the error message as they were typed.
    for (int i = 2; i < argc && std::string_view(argv[i]) != "--"; ++i) {
        const std::string_view argument = argv[i];
        // A lone "-" is skipped, because it stands for standard output and would also be found in
        // almost any message that names an option.
        if (argument.size() > 1 && argument.front() == '-' &&
            error.find(argument) != std::string_view::npos) {
            return "; to speak a text that starts with '-', put -- before it: yammle say -- \"" +
                   std::string(argument) + "\"";
        }
    }
    return {};
}

} // namespace

ParsedCommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err) {
    CLI::App app{"Renders yammle, short random speech-like babble, to sound files.", "yammle"};
    app.footer(FOOTER);
    app.get_formatter()->column_width(26);
    // Exactly one subcommand is required, so after a successful parse one branch of the chain at
    // the end applies.
    app.require_subcommand(1, 1);
    app.set_version_flag("--version", "yammle " YAMMLE_PROGRAM_VERSION,
                         "Print the version number and exit");

    // These objects are local to the function on purpose of lifetime: the options hold references
    // to their members, and check reads those members after parsing, so they must last until the
    // end.
    RenderArguments render;
    CLI::App* renderCommand =
        app.add_subcommand("render", "Plan and render sequences to .yt, .wav, .flac or .ogg files");
    render.addTo(*renderCommand);

    ConvertArguments convert;
    CLI::App* convertCommand = app.add_subcommand(
        "convert", "Convert a sequence file to a .wav, .flac or .ogg file, or back to .yt");
    convert.addTo(*convertCommand);

    std::string infoInput;
    CLI::App* infoCommand = app.add_subcommand(
        "info", "Show samples, duration, peak and RMS level and samples beyond +-1 of a file");
    infoCommand
        ->add_option("FILE", infoInput, "Sequence file (any name), or a .wav, .flac or .ogg file")
        ->type_name("")
        ->required();

    PlayArguments play;
    CLI::App* playCommand =
        app.add_subcommand("play", "Play a sequence file once, or render one sequence and play it");
    play.addTo(*playCommand);

    SayArguments say;
    CLI::App* sayCommand = app.add_subcommand(
        "say", "Speak a line of text as babble, with its timeline and mouth cues");
    say.addTo(*sayCommand);

    // Has subcommands of its own and needs exactly one of list, show and blips.
    CLI::App* voiceCommand =
        app.add_subcommand("voice", "List the voices, show one, or write its blips")
            ->require_subcommand(1, 1);
    CLI::App* voiceListCommand =
        voiceCommand->add_subcommand("list", "The built-in voices and those in your voice folder");
    VoiceShowRequest voiceShow;
    CLI::App* voiceShowCommand =
        voiceCommand->add_subcommand("show", "Print a voice's settings as a voice file");
    voiceShowCommand->add_option("NAME", voiceShow.nameOrPath, "Voice name or voice file")
        ->type_name("")
        ->required();
    VoiceBlipsRequest voiceBlips;
    std::string blipsFolder;
    CLI::App* voiceBlipsCommand = voiceCommand->add_subcommand(
        "blips", "Write one short blip file per letter group of a voice, blip-a.wav to\n"
                 "blip-ay.wav, as say --blips sounds them (see the README)");
    voiceBlipsCommand->add_option("NAME", voiceBlips.nameOrPath, "Voice name or voice file")
        ->type_name("")
        ->required();
    voiceBlipsCommand
        ->add_option("-o,--output", blipsFolder,
                     "The folder to write into (made when missing); no file in it is replaced")
        ->type_name("DIR")
        ->required();

    // Looked at before parsing, so that a mistyped subcommand gets a message listing the valid
    // ones and not the parser's own. A first argument that starts with '-' is left to the parser,
    // as it may be --help or --version.
    if (argc > 1 && argv[1][0] != '-' &&
        app.get_subcommands([&](const CLI::App* command) { return command->get_name() == argv[1]; })
            .empty()) {
        err << "yammle: unknown subcommand \"" << argv[1]
            << "\": use render, convert, info, play, say or voice (see yammle --help)\n";
        return {std::nullopt, ExitCode::BadInput};
    }
    try {
        // The reordered copy is used for parsing only; dashTextHint below looks at the arguments
        // in the order they were typed.
        const std::vector<const char*> arguments = withSayTextLast(argc, argv);
        app.parse(static_cast<int>(arguments.size()), arguments.data());
    } catch (const CLI::CallForHelp&) {
        // Help and version arrive as exceptions derived from CLI11's ParseError, so they must be
        // caught before it or they would be reported as errors. They print to out and return
        // without a request.
        out << app.help();
        return {};
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << "\n";
        return {};
    } catch (const CLI::ParseError& error) {
        // The hint is empty unless this is a say without a TEXT, so other errors show the parser's
        // words alone.
        err << "yammle: " << error.what()
            << dashTextHint(argc, argv, error.what(), say.textOption->count() > 0)
            << " (see yammle --help)\n";
        return {std::nullopt, ExitCode::BadInput};
    }

    // Convert, info and voice have no generator options, so the pointer is null for them and no
    // voice is loaded.
    GeneratorArguments* generator = renderCommand->parsed() ? &render.generator
                                    : playCommand->parsed() ? &play.generator
                                    : sayCommand->parsed()  ? &say.generator
                                                            : nullptr;
    if (generator != nullptr) {
        // Has to lie between parsing, which supplies the voice's name, and check, which merges its
        // settings. A failure returns its own exit code, and loadVoice has already printed the
        // reason.
        if (const std::optional<ExitCode> failure = generator->loadVoice(err)) {
            return {std::nullopt, *failure};
        }
    }

    ArgumentProblems problems;
    ParsedCommandLine parsed;
    if (renderCommand->parsed()) {
        parsed.request = render.check(problems);
    } else if (convertCommand->parsed()) {
        parsed.request = convert.check(problems);
    } else if (infoCommand->parsed()) {
        parsed.request = InfoRequest{infoInput};
    } else if (sayCommand->parsed()) {
        parsed.request = say.check(problems);
    } else if (playCommand->parsed()) {
        parsed.request = play.check(problems);
    } else if (voiceListCommand->parsed()) {
        parsed.request = VoiceListRequest{};
    } else if (voiceBlipsCommand->parsed()) {
        // The option is required, yet its value may still be an empty text, which would name no
        // folder.
        if (blipsFolder.empty()) {
            problems.add("voice blips needs a folder name after -o");
        }
        voiceBlips.outputFolder = blipsFolder;
        parsed.request = voiceBlips;
    } else {
        // The only case left is voice show, since exactly one subcommand was required at both
        // levels.
        parsed.request = voiceShow;
    }
    // The request may hold stand-by values after a problem, so it is dropped and an empty one is
    // returned with the exit code.
    if (problems.any()) {
        err << "yammle: " << problems.message() << "\n";
        return {std::nullopt, ExitCode::BadInput};
    }
    return parsed;
}

} // namespace yammle
