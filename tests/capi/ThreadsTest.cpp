// Handles are independent: lines read on eight threads at once give the samples they give
// read one after another on one thread.
#include "yammle/yammle.h"

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

struct SpokenCase {
    const char* voice;
    const char* text;
};

const SpokenCase CASES[] = {
    {"default", "One, two, three."},       {"robot", "Systems nominal."},
    {"alien", "Greetings, earthling!"},    {"child", "Can we go now? Please?"},
    {"ghost", "Whooo goes there..."},      {"giant", "Who walks my bridge?"},
    {"shopkeeper", "Welcome, traveller!"}, {"small-creature", "Eep! Eep eep!"},
};

// Opens a voice and a line of its own on each call, so concurrent calls share no handle. A failure
// comes back as an empty vector, which the test checks for.
std::vector<float> speak(const SpokenCase& spoken) {
    yammle_voice* voice = nullptr;
    if (yammle_voice_from_name(spoken.voice, &voice) != YAMMLE_OK) {
        return {};
    }
    yammle_line* line = nullptr;
    std::vector<float> samples;
    if (yammle_line_open(voice, spoken.text, std::string(spoken.text).size(), nullptr, &line) ==
        YAMMLE_OK) {
        samples.resize(static_cast<size_t>(yammle_line_frames(line)));
        size_t total = 0;
        // The request is capped at the room left in the buffer. For 600 frames the requests are
        // 256, 256, 88 and then 0, and the last one ends the loop.
        while (const size_t got = yammle_line_read(line, samples.data() + total,
                                                   std::min<size_t>(256, samples.size() - total))) {
            total += got;
        }
        samples.resize(total);
    }
    yammle_line_free(line);
    yammle_voice_free(voice);
    return samples;
}

TEST(ThreadsTest, LinesOnEightThreadsSoundAsOnOne) {
    std::vector<std::vector<float>> alone;
    for (const SpokenCase& spoken : CASES) {
        alone.push_back(speak(spoken));
        // Without this, two failed runs would compare as equal.
        ASSERT_FALSE(alone.back().empty()) << spoken.voice;
    }
    // Sized before any thread starts, so each thread writes only its own element, the vector never
    // reallocates and no lock is needed.
    std::vector<std::vector<float>> together(std::size(CASES));
    std::vector<std::thread> threads;
    for (size_t k = 0; k < std::size(CASES); ++k) {
        // The index is captured by value because the loop goes on changing k while the thread
        // runs.
        threads.emplace_back([&, k] { together[k] = speak(CASES[k]); });
    }
    // The results may only be compared after every join, and destroying a thread still joinable
    // would terminate the program.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(together, alone);
}

// Each thread keeps its own last error.
TEST(ThreadsTest, EachThreadReadsItsOwnError) {
    yammle_voice* voice = nullptr;
    ASSERT_NE(yammle_voice_from_name("nobody", &voice), YAMMLE_OK);
    std::string otherThread = "unset";
    // The message is copied into a string on the thread that asked for it, and the join makes that
    // string ready to read here.
    std::thread([&] { otherThread = yammle_error_message(); }).join();
    EXPECT_EQ(otherThread, "");
    EXPECT_NE(std::string(yammle_error_message()).find("nobody"), std::string::npos);
}

} // namespace

} // namespace yammle
