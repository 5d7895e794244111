// `yammle voice list` and `yammle voice show NAME`, and keeping a render's settings as a voice.
#include "cli/VoiceSubcommand.h"

#include "cli/ReportedFiles.h"
#include "cli/VoiceChoice.h"
#include "file/VoiceFile.h"
#include "file/VoiceLibrary.h"

namespace yammle {

ExitCode runVoiceList(std::ostream& out, Console& console) {
    const std::vector<ListedVoice> voices = listVoices(voiceFolders());
    if (voices.empty()) {
        console.message("yammle: no voices found");
    }
    for (const ListedVoice& listed : voices) {
        const VoiceReadResult read = readVoiceFile(listed.path);
        out << listed.name << (listed.builtIn ? "  (built-in)" : "  (yours)");
        if (!read.voice) {
            out << "  unusable: " << read.error << '\n';
            continue;
        }
        out << (read.voice->description.empty() ? "" : "  ") << read.voice->description << '\n';
    }
    return ExitCode::Success;
}

ExitCode runVoiceShow(const VoiceShowRequest& request, std::ostream& out, Console& console) {
    const VoiceLookup lookup = lookUpVoice(request.nameOrPath);
    if (!lookup.voice) {
        console.message(lookup.message);
        return lookup.failure;
    }
    out << voiceDocument(*lookup.voice);
    return ExitCode::Success;
}

bool saveVoiceOrReport(const std::filesystem::path& path, const GeneratorSettings& settings,
                       Console& console) {
    std::string error;
    if (!writeVoiceFile(path, Voice{path.stem().string(), "", settings, {}}, error)) {
        reportCannotWrite(path, error, console);
        return false;
    }
    return true;
}

} // namespace yammle
