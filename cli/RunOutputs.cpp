// The files a run reads and writes, and the one rule for its outputs: each output a file of its
// own, none of them an input, standard output taken by one of them at most.
#include "cli/RunOutputs.h"

#include "file/FileIdentity.h"
#include "file/OutputFormat.h"

#include <unistd.h>
#include <unordered_map>

namespace yammle {

namespace {

using NamedFile = RunFiles::NamedFile;

// "--timings t.json", "--output o-2.wav (line 2)".
std::string described(const NamedFile& file) {
    std::string text = file.option + " " + file.name.string();
    // The part is empty for inputs and for single outputs, so the brackets appear only for one
    // file among several.
    return file.part.empty() ? text : text + " (" + file.part + ")";
}

std::string optionAndPart(const NamedFile& file) {
    return file.part.empty() ? file.option : file.option + " (" + file.part + ")";
}

std::string sameFileMessage(const NamedFile& output, const NamedFile& earlier,
                            bool standardOutput) {
    // Standard output comes first because advice to pick another file name would not fit two
    // outputs that share it.
    if (standardOutput) {
        return described(output) + " and " + described(earlier) +
               " both go to standard output: at most one output can go there";
    }
    // Compares the names as spelled, not the files. Equal spellings are printed once; "a.json" and
    // "./a.json" differ here and reach the last message, which shows both.
    if (output.name == earlier.name) {
        return output.option + " and " + optionAndPart(earlier) + " both name " +
               output.name.string() + ": give each output a file of its own";
    }
    return described(output) + " and " + described(earlier) +
           " are the same file: give each output a file of its own";
}

std::string inputMessage(const NamedFile& output, const NamedFile& input) {
    // The input's name is added only when it is spelled differently from the output's, as with a
    // link to the same file.
    const std::string inputFile = output.name == input.name
                                      ? "the " + input.option + " file"
                                      : "the " + input.option + " file " + input.name.string();
    return described(output) + " is " + inputFile +
           ", which this run reads: write it under another name";
}

} // namespace

void RunFiles::addInput(std::string option, std::filesystem::path name) {
    inputs.push_back({std::move(option), std::move(name), {}});
}

// The order of the calls matters: firstClash goes through the outputs as they were added and names
// the later of two clashing ones first.
void RunFiles::addOutput(std::string option, std::filesystem::path name, std::string part) {
    outputs.push_back({std::move(option), std::move(name), std::move(part)});
}

void RunFiles::addBatch(const std::string& option, const std::filesystem::path& name, int32_t count,
                        std::string_view unit) {
    // A count of 1 or less registers the name as given, without a part, so that messages about a
    // lone file carry no number.
    if (count <= 1) {
        addOutput(option, name);
        return;
    }
    for (int32_t index = 1; index <= count; ++index) {
        addOutput(option, batchFileName(name, index, count),
                  std::string(unit) + " " + std::to_string(index));
    }
}

std::optional<std::string> RunFiles::firstClash() const {
    // One look-up a file, so that a batch of thousands is checked in as many steps.
    std::unordered_map<FileIdentity, const NamedFile*, FileIdentityHash> inputFiles;
    for (const NamedFile& input : inputs) {
        if (const auto identity = inputFileIdentity(input.name)) {
            // When two inputs are the same file, emplace keeps the first and ignores the second:
            // reading a file twice is no clash. The pointers stay valid because this const method
            // adds nothing to the vectors.
            inputFiles.emplace(*identity, &input);
        }
    }
    const std::optional<FileIdentity> standardOutput = descriptorFileIdentity(STDOUT_FILENO);
    std::unordered_map<FileIdentity, const NamedFile*, FileIdentityHash> outputFiles;
    for (const NamedFile& output : outputs) {
        const std::optional<FileIdentity> identity = outputFileIdentity(output.name);
        // An output without an identity is neither compared nor recorded.
        if (!identity) {
            continue;
        }
        if (const auto input = inputFiles.find(*identity); input != inputFiles.end()) {
            return inputMessage(output, *input->second);
        }
        // If the identity is already there, emplace inserts nothing and returns the existing
        // entry, so one look-up both finds the earlier output and records a new one.
        const auto [earlier, added] = outputFiles.emplace(*identity, &output);
        if (!added) {
            // identity is set at this point, so the comparison is false when standard output has
            // no identity.
            return sameFileMessage(output, *earlier->second, identity == standardOutput);
        }
    }
    return std::nullopt;
}

std::optional<std::string> renderFileClash(const RenderRequest& request) {
    RunFiles files;
    if (request.generator.voicePath) {
        files.addInput("--voice", *request.generator.voicePath);
    }
    // A sprite is one sound file with a manifest, whatever the count; otherwise each sequence has
    // a numbered file.
    if (request.sprite) {
        files.addOutput("--output", request.outputPath);
        // A manifest the user did not name is described in words, since there is no option of
        // theirs to point to.
        files.addOutput(request.manifestNamed ? "--manifest" : "the --sprite manifest",
                        request.manifestPath);
    } else {
        files.addBatch("--output", request.outputPath, request.count, "sequence");
    }
    if (request.timingsPath) {
        files.addOutput("--timings", *request.timingsPath);
    }
    if (request.saveVoicePath) {
        // Counts as an output, so saving a voice over the very file that --voice reads is
        // reported.
        files.addOutput("--save-voice", *request.saveVoicePath);
    }
    return files.firstClash();
}

std::optional<std::string> convertFileClash(const ConvertRequest& request) {
    RunFiles files;
    files.addInput("IN", request.inputPath);
    files.addOutput("OUT", request.outputPath);
    return files.firstClash();
}

std::optional<std::string> sayFileClash(const SayRequest& request, int32_t lineCount,
                                        const std::vector<std::string>& ids) {
    RunFiles files;
    if (request.generator.voicePath) {
        files.addInput("--voice", *request.generator.voicePath);
    }
    if (request.linesPath) {
        files.addInput("--lines", *request.linesPath);
    }
    if (request.scriptPath) {
        files.addInput("--script", *request.scriptPath);
    }
    for (const auto& [option, path] : {std::pair{"--output", request.outputPath},
                                       std::pair{"--mouth-cues", request.mouthCuesPath}}) {
        // Without ids the files are numbered by line; with ids one file is registered for each id
        // and lineCount plays no part.
        if (path && ids.empty()) {
            files.addBatch(option, *path, lineCount, "line");
        }
        // The empty vector stands in when the option was not given, so *path is reached only when
        // there is a path.
        for (const std::string& id : path ? ids : std::vector<std::string>{}) {
            files.addOutput(option, idFileName(*path, id), "line " + id);
        }
    }
    if (request.timingsPath) {
        files.addOutput("--timings", *request.timingsPath);
    }
    return files.firstClash();
}

} // namespace yammle
