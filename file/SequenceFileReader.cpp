// Reading a sequence file block by block, so that a file of any size needs little memory.
#include "file/SequenceFileReader.h"

#include "file/InputFile.h"
#include "file/SampleBytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace yammle {

bool SequenceFileReader::open(const std::filesystem::path& path, std::string& error) {
    descriptor = openInputFile(path, error);
    return descriptor >= 0;
}

SequenceFileReader::~SequenceFileReader() {
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

int64_t SequenceFileReader::read(std::span<double> block, std::string& error) {
    // One value more than the block is kept back, so that the last one can be recognised.
    const size_t wanted = (block.size() + 1) * SAMPLE_BYTES;
    bytes.resize(std::max(bytes.size(), wanted));
    if (!ended && pendingBytes < wanted) {
        const long long got =
            readUpTo(descriptor, bytes.data() + pendingBytes, wanted - pendingBytes);
        if (got < 0) {
            error = std::strerror(errno);
            return -1;
        }
        pendingBytes += static_cast<size_t>(got);
        ended = pendingBytes < wanted;
    }
    size_t whole = pendingBytes / SAMPLE_BYTES;
    if (ended) {
        leftoverBytes = static_cast<int64_t>(pendingBytes % SAMPLE_BYTES);
        trailingLeftOut = leftoverBytes == 0 && whole > 0;
        whole -= trailingLeftOut ? 1 : 0;
    } else {
        whole -= 1;
    }
    whole = std::min(whole, block.size());
    for (size_t i = 0; i < whole; ++i) {
        block[i] = decodeSample(bytes.data() + i * SAMPLE_BYTES);
    }
    const size_t used = whole * SAMPLE_BYTES;
    std::memmove(bytes.data(), bytes.data() + used, pendingBytes - used);
    pendingBytes -= used;
    return static_cast<int64_t>(whole);
}

} // namespace yammle
