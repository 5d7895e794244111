// Where a sprite's manifest goes: the file --manifest names, or beside the sound when that name
// is free or holds the manifest of an earlier sprite of the same sound.
#include "cli/SpriteManifestPlace.h"

#include "cli/AudioSprite.h"
#include "file/JsonReading.h"
#include "file/OutputTarget.h"
#include "file/TextFile.h"

#include <sys/stat.h>

namespace yammle {

namespace {

// Far more than the manifest of the largest sprite; a larger file is someone else's.
constexpr off_t MANIFEST_MAX_BYTES = 64 * 1024 * 1024;

// A JSON object whose "file" is the sound's file name and that has a "sprite" object, as every
// manifest of that sprite has had. Anything else, readable or not, belongs to someone else.
bool holdsManifestOf(const std::filesystem::path& path, const std::filesystem::path& soundPath) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || status.st_size > MANIFEST_MAX_BYTES) {
        return false;
    }
    std::string text;
    std::string error;
    if (!readTextFile(path, static_cast<size_t>(status.st_size), text, error)) {
        return false;
    }
    const JsonReading reading = readJson(text);
    const nlohmann::ordered_json& manifest = reading.document;
    if (reading.problem != JsonProblem::None || !manifest.is_object()) {
        return false;
    }
    const auto file = manifest.find("file");
    const auto sprite = manifest.find("sprite");
    return file != manifest.end() && file->is_string() &&
           file->get<std::string>() == soundPath.filename().string() && sprite != manifest.end() &&
           sprite->is_object();
}

// Writing there would replace nothing but an earlier manifest: the name is free (or a dangling
// link to a free name), a device or pipe written in place, or that manifest.
bool freeForManifest(const std::filesystem::path& path, const std::filesystem::path& soundPath) {
    OutputTarget target;
    std::string error;
    if (!resolveOutputTarget(path, target, error)) {
        return false;
    }
    std::error_code missing;
    return target.kind != OutputTarget::Kind::File ||
           !std::filesystem::exists(target.path, missing) ||
           holdsManifestOf(target.path, soundPath);
}

} // namespace

bool placeSpriteManifest(const std::filesystem::path& soundPath,
                         const std::optional<std::filesystem::path>& named,
                         std::filesystem::path& manifest, std::string& problem) {
    if (named) {
        manifest = *named;
        return true;
    }
    OutputTarget sound;
    std::string error;
    if (soundPath == "-" || (resolveOutputTarget(soundPath, sound, error) &&
                             sound.kind == OutputTarget::Kind::Descriptor)) {
        problem = "--sprite on standard output needs --manifest FILE for its manifest";
        return false;
    }
    manifest = spriteManifestPath(soundPath);
    if (!freeForManifest(manifest, soundPath)) {
        problem = "--sprite would replace " + manifest.string() +
                  ", which is not the manifest of an earlier " + soundPath.filename().string() +
                  " sprite: name the manifest with --manifest FILE";
        return false;
    }
    return true;
}

} // namespace yammle
