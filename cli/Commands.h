// The validated requests of the subcommands, as the command line hands them over.
#pragma once

#include "core/GeneratorSettings.h"
#include "file/OutputFormat.h"
#include "sequence/LineMarkup.h"
#include "sequence/SpokenLine.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace yammle {

// What a fresh start of the generator needs: the settings and, optionally, the seed.
// A setting an option gave, over the voice's.
struct SettingOverride {
    int32_t GeneratorSettings::*field = nullptr;
    int32_t value = 0;
};

struct GeneratorRequest {
    GeneratorSettings settings;
    std::vector<SettingOverride> given; // the settings the options set, already in settings
    std::optional<uint32_t> seed;       // none: a random seed is drawn and printed
    std::optional<std::filesystem::path> voicePath; // the --voice file read, an input of the run
};

struct RenderRequest {
    GeneratorRequest generator;
    std::filesystem::path outputPath;
    OutputKind outputKind = OutputKind::Wav;
    AudioFormat format;
    int32_t count = 1;
    std::optional<std::filesystem::path> timingsPath;
    std::optional<std::filesystem::path> saveVoicePath; // the settings kept as a voice file
    bool sprite = false; // all sequences in one file, listed in a manifest
    int32_t spriteGapMs = 250;
    std::filesystem::path manifestPath; // a sprite's: beside the sound or named by --manifest
    bool manifestNamed = false;         // --manifest was given
};

struct ConvertRequest {
    std::filesystem::path inputPath;
    std::filesystem::path outputPath;
    OutputKind outputKind = OutputKind::Wav;
    AudioFormat format;
};

struct InfoRequest {
    std::filesystem::path inputPath;
};

// Plays a file when inputPath is set, otherwise renders one sequence from generator.
struct PlayRequest {
    std::optional<std::filesystem::path> inputPath;
    GeneratorRequest generator;
};

// Speaks one line of text, or each non-empty line of a text file, into numbered outputs.
struct SayRequest {
    std::optional<std::string> text;
    std::optional<std::filesystem::path> linesPath;
    std::optional<std::filesystem::path> scriptPath; // .csv or .json: lines with ids and voices
    std::optional<std::filesystem::path> outputPath; // none: the lines are only played
    OutputKind outputKind = OutputKind::Wav;
    AudioFormat format;
    GeneratorRequest generator; // no seed: each line's seed comes from its text and voice
    LineSettings line;
    std::optional<double> syllableRate; // --syllable-rate, over every voice's
    MarkupMode markup = MarkupMode::Tags;
    std::optional<std::filesystem::path> timingsPath;
    std::optional<std::filesystem::path> mouthCuesPath;
    bool play = false;
};

struct VoiceListRequest {};

struct VoiceShowRequest {
    std::string nameOrPath;
};

// One blip file per letter group of a voice, into a folder.
struct VoiceBlipsRequest {
    std::string nameOrPath;
    std::filesystem::path outputFolder;
};

using CommandRequest =
    std::variant<RenderRequest, ConvertRequest, InfoRequest, PlayRequest, SayRequest,
                 VoiceListRequest, VoiceShowRequest, VoiceBlipsRequest>;

} // namespace yammle
