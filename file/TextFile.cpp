// Writing a small text document (a voice, a manifest) atomically, with the reason on failure.
#include "file/TextFile.h"

#include "file/AtomicFile.h"

namespace yammle {

bool writeTextFile(const std::filesystem::path& path, std::string_view text, std::string& error) {
    AtomicFile file(path);
    if (!file.open() || !file.write(text) || !file.commit()) {
        error = file.error();
        return false;
    }
    return true;
}

} // namespace yammle
