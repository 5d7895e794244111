// The program's own sequence file: raw little-endian 64-bit float samples, no header.
#include "file/SequenceFile.h"

#include "file/InputFile.h"
#include "file/OutputFile.h"
#include "file/SampleBytes.h"

#include <limits>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace yammle {

namespace {

bool loadFrom(int descriptor, SequenceBuffer& buffer, int32_t& totalSamples) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || status.st_size <= 0) {
        return false;
    }
    const auto size = static_cast<uint64_t>(status.st_size);
    const uint64_t count = size / SAMPLE_BYTES;
    if (count > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        return false;
    }

    SequenceBuffer loaded;
    try {
        loaded.resize(count + 1, 0.0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The trailing element keeps the value it had when the buffer already reached it; an
    // incomplete final group of the file then overwrites its first bytes.
    if (count < buffer.size()) {
        loaded[count] = buffer[count];
    }
    auto* bytes = reinterpret_cast<unsigned char*>(loaded.data());
    encodeSample(loaded[count], bytes + count * SAMPLE_BYTES);
    // The file may have shrunk after its size was taken.
    if (readUpTo(descriptor, bytes, size) != static_cast<long long>(size)) {
        return false;
    }
    for (size_t i = 0; i < loaded.size(); ++i) {
        loaded[i] = decodeSample(bytes + i * SAMPLE_BYTES);
    }

    buffer = std::move(loaded);
    totalSamples = static_cast<int32_t>(count);
    return true;
}

} // namespace

bool loadSequenceFile(const std::filesystem::path& path, SequenceBuffer& buffer,
                      int32_t& totalSamples) {
    std::string error;
    const int descriptor = openInputFile(path, error);
    if (descriptor < 0) {
        return false;
    }
    const bool loaded = loadFrom(descriptor, buffer, totalSamples);
    ::close(descriptor);
    return loaded;
}

bool saveSequenceFile(const std::filesystem::path& path, const SequenceBuffer& buffer) {
    if (buffer.empty()) {
        return false;
    }
    std::vector<std::byte> bytes(buffer.size() * SAMPLE_BYTES);
    for (size_t i = 0; i < buffer.size(); ++i) {
        encodeSample(buffer[i], reinterpret_cast<unsigned char*>(bytes.data() + i * SAMPLE_BYTES));
    }
    return writeOutputFile(path, bytes);
}

} // namespace yammle
