// The command line of yammle: subcommands and options, their help, and their validation.
#include "cli/CommandLine.h"

#include "cli/ArgumentValues.h"
#include "core/Constants.h"
#include "core/SettingTable.h"
#include "file/OutputTarget.h"

#include <CLI/CLI.hpp>
#include <array>
#include <string>

namespace yammle {

namespace {

constexpr int64_t SEED_MAX = 4294967295;
constexpr int32_t COUNT_MAX = 10000;

// A generator setting given as a whole number: its name, range and default come from the
// setting table and show in the help.
struct IntegerSetting {
    SettingRow setting;
    const char* valueName;
    const char* description;

    [[nodiscard]] std::string option() const { return "--" + std::string(setting.name); }
};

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
    for (size_t i = 0; i < SETTING_TABLE.size(); ++i) {
        if (INTEGER_SETTINGS[i].setting.field != SETTING_TABLE[i].field) {
            return false;
        }
    }
    return true;
}());

// A check box of the window: the effect may be applied to segments at random.
struct EffectSwitch {
    const char* name;
    int32_t GeneratorSettings::*field;
    const char* description;
};

constexpr std::array<EffectSwitch, 5> EFFECT_SWITCHES = {{
    {"--distort", &GeneratorSettings::distortOn, "Allow waveshaping distortion on segments"},
    {"--filter", &GeneratorSettings::filterOn, "Allow band-pass and low-pass filters"},
    {"--metallic", &GeneratorSettings::metallicOn, "Allow a very short multi-tap delay"},
    {"--chorus", &GeneratorSettings::chorusOn, "Allow the chorus (see --chorus-amount)"},
    {"--wobble", &GeneratorSettings::wobbleOn, "Allow the tremolo (see --wobble-rate)"},
}};

std::string rangeText(int64_t low, int64_t high, int64_t defaultValue) {
    return " [" + std::to_string(low) + ".." + std::to_string(high) + ", default " +
           std::to_string(defaultValue) + "]";
}

// The raw texts of the generator options of one subcommand, checked after parsing.
struct GeneratorArguments {
    std::array<std::string, INTEGER_SETTINGS.size()> values;
    std::array<CLI::Option*, INTEGER_SETTINGS.size()> options{};
    std::array<bool, EFFECT_SWITCHES.size()> effects{};
    std::string seed;
    CLI::Option* seedOption = nullptr;

    void addTo(CLI::App& command) {
        seedOption = command
                         .add_option("--seed", seed,
                                     "Random seed [0..4294967295, default: a random seed, "
                                     "printed as \"seed: N\"]")
                         ->type_name("N");
        for (size_t i = 0; i < INTEGER_SETTINGS.size(); ++i) {
            const IntegerSetting& integer = INTEGER_SETTINGS[i];
            const SettingRow& setting = integer.setting;
            options[i] = command
                             .add_option(integer.option(), values[i],
                                         integer.description + rangeText(setting.low, setting.high,
                                                                         startValueOf(setting)))
                             ->type_name(integer.valueName);
        }
        for (size_t i = 0; i < EFFECT_SWITCHES.size(); ++i) {
            command.add_flag(EFFECT_SWITCHES[i].name, effects[i], EFFECT_SWITCHES[i].description);
        }
    }

    [[nodiscard]] bool anyGiven() const {
        bool given = seedOption->count() > 0;
        for (const CLI::Option* option : options) {
            given = given || option->count() > 0;
        }
        for (const bool effect : effects) {
            given = given || effect;
        }
        return given;
    }

    [[nodiscard]] GeneratorRequest check(ArgumentProblems& problems) const {
        GeneratorRequest request;
        if (seedOption->count() > 0) {
            if (const auto value = integerInRange("--seed", seed, 0, SEED_MAX, problems)) {
                request.seed = static_cast<uint32_t>(*value);
            }
        }
        for (size_t i = 0; i < INTEGER_SETTINGS.size(); ++i) {
            const IntegerSetting& integer = INTEGER_SETTINGS[i];
            const SettingRow& setting = integer.setting;
            if (options[i]->count() == 0) {
                continue;
            }
            if (const auto value = integerInRange(integer.option(), values[i], setting.low,
                                                  setting.high, problems)) {
                request.settings.*setting.field = static_cast<int32_t>(*value);
            }
        }
        for (size_t i = 0; i < EFFECT_SWITCHES.size(); ++i) {
            request.settings.*EFFECT_SWITCHES[i].field = effects[i] ? 1 : 0;
        }
        if (request.settings.freqFromHz > request.settings.freqToHz) {
            problems.add("--freq-from (" + std::to_string(request.settings.freqFromHz) +
                         ") must not exceed --freq-to (" +
                         std::to_string(request.settings.freqToHz) + ")");
        }
        return request;
    }
};

// --format and --rate of the subcommands that write standard audio files.
struct FormatArguments {
    std::string sampleFormat = "pcm16";
    std::string rate = std::to_string(SAMPLE_RATE_HZ);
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
    }

    // For standard output ("-") --format names the kind of file instead (streamedKindNamed),
    // and the sample format stays 16-bit.
    [[nodiscard]] AudioFormat check(bool toStandardOutput, ArgumentProblems& problems) const {
        AudioFormat format;
        if (!toStandardOutput) {
            if (const auto value = sampleFormatNamed(sampleFormat, problems)) {
                format.sampleFormat = *value;
            }
        }
        format.sampleFormatGiven = !toStandardOutput && formatOption->count() > 0;
        if (const auto value = outputRate(rate, problems)) {
            format.sampleRateHz = *value;
        }
        return format;
    }
};

OutputKind checkOutputKind(std::string_view what, const std::string& path,
                           const FormatArguments& arguments, const AudioFormat& format,
                           ArgumentProblems& problems) {
    const std::optional<OutputKind> kind =
        path == "-" ? streamedKindNamed(what, arguments.sampleFormat,
                                        arguments.formatOption->count() > 0, problems)
                    : outputKindForPath(path);
    if (!kind && path == "-") {
        return OutputKind::Sequence;
    }
    if (!kind) {
        problems.add(std::string(what) + " must end in .yt, .wav, .flac or .ogg, not \"" + path +
                     "\"");
        return OutputKind::Wav;
    }
    const std::string conflict = formatConflict(*kind, format);
    if (!conflict.empty()) {
        problems.add(conflict);
    }
    return *kind;
}

struct RenderArguments {
    GeneratorArguments generator;
    FormatArguments format;
    std::string output;
    std::string count;
    CLI::Option* countOption = nullptr;
    std::string timings;
    CLI::Option* timingsOption = nullptr;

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
    }

    [[nodiscard]] RenderRequest check(ArgumentProblems& problems) const {
        RenderRequest request;
        request.generator = generator.check(problems);
        request.format = format.check(output == "-", problems);
        request.outputPath = output;
        refuseJoinedOutputOption(output, problems);
        request.outputKind = checkOutputKind("--output", output, format, request.format, problems);
        if (countOption->count() > 0) {
            if (const auto value = integerInRange("--count", count, 1, COUNT_MAX, problems)) {
                request.count = static_cast<int32_t>(*value);
            }
        }
        if (output == "-" && request.count > 1) {
            problems.add("--output - (standard output) takes one sequence, not --count " + count);
        }
        if (timingsOption->count() > 0) {
            if (timings.empty()) {
                problems.add("--timings needs a file name");
            }
            request.timingsPath = timings;
            // The timings file is renamed into place last and would replace that sound file.
            for (int32_t index = 1; index <= request.count; ++index) {
                if (sameOutputFile(batchFileName(request.outputPath, index, request.count),
                                   timings)) {
                    problems.add("--timings must not name an output file (" + timings + ")");
                    break;
                }
            }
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
            if (generator.anyGiven()) {
                problems.add("play takes either a FILE or render options, not both");
            }
            request.inputPath = input;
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

} // namespace

ParsedCommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err) {
    CLI::App app{"Renders yammle, short random speech-like babble, to sound files.", "yammle"};
    app.footer(FOOTER);
    app.get_formatter()->column_width(26);
    app.require_subcommand(1, 1);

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

    if (argc > 1 && argv[1][0] != '-' &&
        app.get_subcommands([&](const CLI::App* command) { return command->get_name() == argv[1]; })
            .empty()) {
        err << "yammle: unknown subcommand \"" << argv[1]
            << "\": use render, convert, info or play (see yammle --help)\n";
        return {std::nullopt, ExitCode::BadInput};
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return {};
    } catch (const CLI::ParseError& error) {
        err << "yammle: " << error.what() << " (see yammle --help)\n";
        return {std::nullopt, ExitCode::BadInput};
    }

    ArgumentProblems problems;
    ParsedCommandLine parsed;
    if (renderCommand->parsed()) {
        parsed.request = render.check(problems);
    } else if (convertCommand->parsed()) {
        parsed.request = convert.check(problems);
    } else if (infoCommand->parsed()) {
        parsed.request = InfoRequest{infoInput};
    } else {
        parsed.request = play.check(problems);
    }
    if (problems.any()) {
        err << "yammle: " << problems.message() << "\n";
        return {std::nullopt, ExitCode::BadInput};
    }
    return parsed;
}

} // namespace yammle
