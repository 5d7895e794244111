// `yammle voice list` and `yammle voice show NAME`, and keeping a render's settings as a voice.
#include "cli/VoiceSubcommand.h"

#include "cli/ReportedFiles.h"
#include "cli/VoiceChoice.h"
#include "file/JsonText.h"
#include "file/VoiceFile.h"
#include "file/VoiceLibrary.h"

namespace yammle {

// Lists the voices, prints one as a document and saves generator settings as a new voice file.
// Results go to the stream passed in, while notes and errors go to the console, so redirected
// output holds only the results. Listing reads each voice file afresh, and a file that does not
// parse becomes an "unusable" line without changing the exit code. Showing relies on the shared
// lookup, which has already reported a failure by the time it returns.
ExitCode runVoiceList(std::ostream& out, Console& console) {
    const VoiceFolders folders = voiceFolders();
    for (const std::string& note : unreadableFolderNotes(folders)) {
        console.message(note);
    }
    const std::vector<ListedVoice> voices = listVoices(folders);
    if (voices.empty()) {
        console.message("yammle: no voices found");
    }
    // One line a voice, whatever its file name or description holds.
    for (const ListedVoice& listed : voices) {
        const VoiceReadResult read = readVoiceFile(listed.path);
        out << oneLineText(listed.name) << (listed.builtIn ? "  (built-in)" : "  (yours)");
        if (!read.voice) {
            out << "  unusable: " << read.error << '\n';
            continue;
        }
        // The two separating spaces are written only with a description, so a voice without one
        // leaves no trailing blanks.
        out << (read.voice->description.empty() ? "" : "  ") << oneLineText(read.voice->description)
            << '\n';
    }
    return ExitCode::Success;
}

ExitCode runVoiceShow(const VoiceShowRequest& request, std::ostream& out, Console& console) {
    const VoiceLookup lookup = lookUpVoiceAndReport(request.nameOrPath, console);
    if (!lookup.voice) {
        return lookup.failure;
    }
    out << voiceDocument(*lookup.voice);
    return ExitCode::Success;
}

bool saveVoiceOrReport(const std::filesystem::path& path, const GeneratorSettings& settings,
                       Console& console) {
    std::string error;
    // stem() drops only the last extension: saving to deep.low.json names the voice "deep.low".
    // The description is left empty.
    if (!writeVoiceFile(path, Voice{path.stem().string(), "", settings, {}}, error)) {
        reportCannotWrite(path, error, console);
        return false;
    }
    return true;
}

} // namespace yammle
