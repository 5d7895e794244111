// Where a sprite's manifest goes: the file --manifest names, or beside the sound when that name
// is free or holds the manifest of an earlier sprite of the same sound.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace yammle {

// Sets manifest to named when given; otherwise to the sound's name with ".json" when nothing
// the user keeps would be replaced there. On false, problem says why in one line (a sound on
// standard output, an unrelated file beside it) and that --manifest FILE is the way out.
[[nodiscard]] bool placeSpriteManifest(const std::filesystem::path& soundPath,
                                       const std::optional<std::filesystem::path>& named,
                                       std::filesystem::path& manifest, std::string& problem);

} // namespace yammle
