// The lines `yammle say` speaks: the text given, the lines of a lines file or of a script,
// each checked and with the voice it is spoken with, before anything is written.
#include "cli/SayLines.h"

#include "cli/VoiceChoice.h"
#include "file/TextFile.h"

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>

namespace yammle {

namespace {

// True for an empty text as well. Only the space and the ASCII controls from tab to carriage
// return count, so any byte of a multi-byte UTF-8 character makes a text non-blank.
bool onlyWhitespace(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// A whole script fits many times over; a larger file is not a lines file.
constexpr size_t LINES_FILE_MAX_BYTES = 16 * 1024 * 1024;

// The text without the UTF-8 byte-order mark an editor may put before it, which is no letter.
std::string withoutByteOrderMark(std::string text) {
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    if (text.starts_with(BYTE_ORDER_MARK)) {
        text.erase(0, BYTE_ORDER_MARK.size());
    }
    return text;
}

// The non-empty lines of a plain lines file.
std::vector<ScriptLine> plainLines(const std::string& content, const std::filesystem::path& path) {
    std::vector<ScriptLine> lines;
    std::istringstream text(content);
    size_t number = 0;
    for (std::string line; std::getline(text, line);) {
        ++number;
        // getline removes only the line feed, so a file with CRLF line ends would otherwise leave
        // a carriage return at the end of each spoken text.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!onlyWhitespace(line)) {
            lines.push_back(
                {{}, line, std::nullopt, path.string() + " line " + std::to_string(number)});
        }
    }
    return lines;
}

// The voices of a script's lines by the names they give, each read once.
using ScriptVoices = std::map<std::string, Voice, std::less<>>;

// The voice of a script line that names one: its settings with the options given over them.
// Prints why when it cannot be read.
std::optional<ExitCode> takeLineVoice(const SayRequest& request, const ScriptLine& line,
                                      ScriptVoices& voices, TextLine& taken, Console& console) {
    // A name already read comes from the map, so its notes are printed once however many lines use
    // it. Failures are not kept, as checkLines stops at the first one.
    auto known = voices.find(*line.voice);
    if (known == voices.end()) {
        const VoiceLookup lookup = lookUpVoice(*line.voice);
        for (const std::string& note : lookup.notes) {
            console.message(note);
        }
        if (!lookup.voice) {
            // The look-up's message may bring its own program prefix. It is cut off so that the
            // line's place can stand between prefix and reason: "yammle: WHERE: reason".
            constexpr std::string_view PROGRAM = "yammle: ";
            const std::string_view message(lookup.message);
            console.message("yammle: " + line.where + ": " +
                            std::string(message.starts_with(PROGRAM)
                                            ? message.substr(PROGRAM.size())
                                            : message));
            return lookup.failure;
        }
        known = voices.emplace(*line.voice, *lookup.voice).first;
    }
    const Voice& voice = known->second;
    // The voice's settings must be copied first and the given options written over them; the other
    // way round the voice would undo the options.
    taken.settings = voice.settings;
    for (const SettingOverride& given : request.generator.given) {
        taken.settings.*given.field = given.value;
    }
    // This replaces the request's line settings that checkLines put there. The blip rate is then
    // always taken from the request, the syllable rate only when the user gave one, and the rest
    // stays the voice's.
    taken.line = voice.line;
    taken.line.blipsPerSecond = request.line.blipsPerSecond;
    taken.line.syllablesPerSecond = request.syllableRate.value_or(taken.line.syllablesPerSecond);
    // Checked after merging, because the two ends can come from different places: a voice from 200
    // to 400 Hz with an option that sets the lower end to 500 is refused. Equal ends pass.
    if (taken.settings.freqFromHz > taken.settings.freqToHz) {
        console.message("yammle: " + line.where +
                        ": the voice's --freq-from exceeds its --freq-to");
        return ExitCode::BadInput;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::vector<ScriptLine>> readLines(const SayRequest& request, Console& console,
                                                 ExitCode& failure) {
    // A text given directly wins over both files, and a script over a lines file. With neither
    // text nor script, linesPath must be set, as it is dereferenced unchecked. failure is written
    // only when nothing is returned.
    if (request.text) {
        return std::vector<ScriptLine>{
            {{}, withoutByteOrderMark(*request.text), std::nullopt, "TEXT"}};
    }
    const std::filesystem::path& path =
        request.scriptPath ? *request.scriptPath : *request.linesPath;
    std::string content;
    std::string error;
    if (!readTextFile(path, LINES_FILE_MAX_BYTES, content, error)) {
        console.message("yammle: cannot read " + path.string() + ": " + error);
        failure = ExitCode::Failure;
        return std::nullopt;
    }
    content = withoutByteOrderMark(std::move(content));
    if (!request.scriptPath) {
        return plainLines(content, path);
    }
    Script script = readScript(content, path);
    // A script that was read but is malformed is BadInput, while a file that could not be read is
    // Failure.
    if (!script.problem.empty()) {
        console.message("yammle: " + path.string() + " " + script.problem);
        failure = ExitCode::BadInput;
        return std::nullopt;
    }
    for (ScriptLine& line : script.lines) {
        // Adds the path and the id to the place the script reader gave, so that later messages
        // about the line can use where alone.
        line.where = path.string() + " " + line.where + " (id " + line.id + ")";
    }
    // The move is needed: a member of a local object is not moved implicitly on return, and the
    // lines would be copied.
    return std::move(script.lines);
}

std::optional<std::vector<TextLine>> checkLines(const std::vector<ScriptLine>& lines,
                                                const SayRequest& request, Console& console,
                                                ExitCode& failure) {
    // Set ahead for all the refusals below; only a voice failure replaces it. It keeps this value
    // on success too, so callers must go by the returned optional.
    failure = ExitCode::BadInput;
    // A lines file of nothing but blank lines arrives here empty, while a blank TEXT arrives as
    // one line and needs its own test. The empty check must come first, as front() needs an
    // element.
    if (lines.empty() || (request.text && onlyWhitespace(lines.front().text))) {
        const std::optional<std::filesystem::path>& file =
            request.scriptPath ? request.scriptPath : request.linesPath;
        console.message("yammle: say needs some text to speak" +
                        (file ? " (" + file->string() + " has none)" : std::string()));
        return std::nullopt;
    }
    std::vector<TextLine> checked;
    ScriptVoices voices;
    for (const ScriptLine& script : lines) {
        const std::string& where = script.where;
        // The cut follows the request's blip rate even for a line with its own voice.
        // takeLineVoice takes that same rate, so the cut and the line's settings agree.
        CheckedLine line =
            checkLine(script.text, request.markup,
                      request.line.blipsPerSecond > 0.0 ? LineCut::Blips : LineCut::Syllables);
        // The first refused line ends the check and the lines already accepted are dropped, so the
        // caller gets either all lines or none.
        switch (line.problem) {
        case LineProblem::InvalidUtf8:
            console.message("yammle: " + where + " is not valid UTF-8 (byte " +
                            std::to_string(line.invalidByteOffset) + ")");
            return std::nullopt;
        case LineProblem::TooLong:
            console.message("yammle: " + where + " has " + std::to_string(line.codePoints.size()) +
                            " characters; a line may have at most " +
                            std::to_string(LINE_LENGTH_MAX));
            return std::nullopt;
        case LineProblem::NothingToSay:
            console.message("yammle: " + where + " has nothing to speak");
            return std::nullopt;
        case LineProblem::BadTag:
            console.message("yammle: " + where + ": " + line.tagProblem);
            return std::nullopt;
        case LineProblem::None:
            break;
        }
        // Starts with the request's own settings, which stand unless the script line names a
        // voice. line is moved from here and must not be read afterwards.
        TextLine taken{script.text,  where,          script.id, request.generator.settings,
                       request.line, std::move(line)};
        if (script.voice) {
            if (const auto voiceFailure = takeLineVoice(request, script, voices, taken, console)) {
                failure = *voiceFailure;
                return std::nullopt;
            }
        }
        checked.push_back(std::move(taken));
    }
    return checked;
}

} // namespace yammle
