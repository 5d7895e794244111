// Reading a sequence file in blocks: every sample once, in order, without the trailing element
// or an incomplete final group, whatever the block size.
#include "file/SequenceFileReader.h"

#include "support/ByteFiles.h"
#include "support/TemporaryFolder.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace yammle {

namespace {

std::string bytesOf(const std::vector<double>& values, size_t extraBytes) {
    std::string bytes(values.size() * 8 + extraBytes, '\x55');
    if (!values.empty()) {
        std::memcpy(bytes.data(), values.data(), values.size() * 8);
    }
    return bytes;
}

TEST(SequenceFileReaderTest, HandsOutTheSamplesWithoutTheTrailingElement) {
    struct Case {
        size_t valueCount;
        size_t extraBytes;
        size_t expectedSamples;
        bool trailingLeftOut;
    };
    const std::vector<Case> cases = {
        {1, 0, 0, true},  // what Save writes before any sequence exists
        {2, 0, 1, true},  // one sample and the trailing element
        {1, 4, 1, false}, // 12 bytes: the incomplete group takes the trailing element's place
        {7, 0, 6, true},  {7, 3, 7, false}, {0, 5, 0, false}, {0, 0, 0, false},
    };
    const TemporaryFolder folder;
    for (const Case& c : cases) {
        std::vector<double> values(c.valueCount);
        for (size_t i = 0; i < values.size(); ++i) {
            values[i] = 0.125 * static_cast<double>(i + 1);
        }
        writeBytes(folder / "s.yt", bytesOf(values, c.extraBytes));
        for (const size_t blockSize : {1U, 2U, 3U, 64U}) {
            SCOPED_TRACE(std::to_string(c.valueCount) + " values, " + std::to_string(c.extraBytes) +
                         " more bytes, blocks of " + std::to_string(blockSize));
            SequenceFileReader reader;
            std::string error;
            ASSERT_TRUE(reader.open(folder / "s.yt", error)) << error;
            std::vector<double> read;
            std::vector<double> block(blockSize);
            int64_t got = 0;
            while ((got = reader.read(block, error)) > 0) {
                read.insert(read.end(), block.begin(), block.begin() + got);
            }
            ASSERT_EQ(got, 0) << error;
            EXPECT_EQ(read, std::vector<double>(values.begin(),
                                                values.begin() +
                                                    static_cast<ptrdiff_t>(c.expectedSamples)));
            EXPECT_EQ(reader.trailingElementLeftOut(), c.trailingLeftOut);
            EXPECT_EQ(reader.incompleteBytes(), static_cast<int64_t>(c.extraBytes));
        }
    }
}

} // namespace

} // namespace yammle
