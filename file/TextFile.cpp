// Writing a small text document (a voice, a manifest, a timeline), with the reason on failure.
#include "file/TextFile.h"

#include "file/OutputFile.h"

namespace yammle {

bool writeTextFile(const std::filesystem::path& path, std::string_view text, std::string& error) {
    OutputFile file(path);
    if (!file.open() || !file.write(text) || !file.commit()) {
        error = file.error();
        return false;
    }
    return true;
}

} // namespace yammle
