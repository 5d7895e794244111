// The library's samples are the command line's, bit for bit: lines against `yammle say`, babble
// against `yammle render`, at every rate, in both sample formats, whatever the block size.
#include "CommandLineSound.h"
#include "support/TemporaryFolder.h"
#include "yammle/yammle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

struct LineCase {
    const char* voice;
    const char* text;
    const char* seed; // nullptr: the seed say derives from the text
    int32_t rateHz;
    double blipsPerSecond = 0.0; // above 0: read in blips at this rate
};

// Voices with and without effects, several scripts, both seeds, every rate.
const LineCase LINE_CASES[] = {
    {"default", "Hello there, friend!", nullptr, 44100},
    {"robot", "Wie geht's dir? Gut.", nullptr, 48000},
    {"alien", "こんにちは、世界。元気ですか？", "12345", 22050},
    {"child", "Привет! Как дела?", nullptr, 44100},
    {"ghost", "¿Dónde está la biblioteca?", "7", 48000},
    {"giant", "Fee, fi, fo... fum!", nullptr, 22050},
    {"shopkeeper", "مرحبا بالعالم", "99", 44100},
    {"radio-voice", "Copy that. Over and out.", nullptr, 48000},
    // Resampled, these would clip: both are lowered alike.
    {"old-wizard", "Hey! Stop right there!", nullptr, 48000},
    {"child", "Hey! Stop right there!", nullptr, 22050},
    // Blips, at their default and another rate.
    {"child", "Blip, blip! \U0001F44B ok?", nullptr, 44100, 30.0},
    {"robot", "Type {cps=10}slowly{/cps} now", "5", 48000, 12.5},
};

class SameSamplesTest : public ::testing::Test {
  protected:
    // The user's own voices must not stand in for the built-in ones.
    void SetUp() override { setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1); }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    TemporaryFolder folder;
};

// The program speaks with the start settings when no voice is named.
void addVoice(std::vector<std::string>& arguments, const std::string& voice) {
    if (voice != "default") {
        arguments.insert(arguments.end(), {"--voice", voice});
    }
}

yammle_voice* builtInVoice(const char* name) {
    yammle_voice* voice = nullptr;
    EXPECT_EQ(yammle_voice_from_name(name, &voice), YAMMLE_OK) << name;
    return voice;
}

// Every frame of a handle read in blocks of blockFrames.
template <typename Sample, typename Handle, typename Read>
std::vector<Sample> readAll(Handle* handle, int64_t frames, size_t blockFrames, Read read) {
    std::vector<Sample> samples(static_cast<size_t>(frames) + blockFrames);
    size_t total = 0;
    while (const size_t got = read(handle, samples.data() + total, blockFrames)) {
        total += got;
    }
    samples.resize(total);
    return samples;
}

yammle_line* openLine(yammle_voice* voice, const LineCase& line, yammle_sample_format format) {
    yammle_line_options options;
    yammle_line_options_default(&options);
    options.use_seed = line.seed != nullptr ? 1 : 0;
    options.seed = line.seed != nullptr ? static_cast<uint32_t>(std::stoul(line.seed)) : 0;
    options.sample_rate_hz = line.rateHz;
    options.sample_format = format;
    options.blips = line.blipsPerSecond > 0.0 ? 1 : 0;
    options.blips_per_second = line.blipsPerSecond > 0.0 ? line.blipsPerSecond : 30.0;
    yammle_line* opened = nullptr;
    EXPECT_EQ(yammle_line_open(voice, line.text, std::string(line.text).size(), &options, &opened),
              YAMMLE_OK)
        << yammle_error_message();
    return opened;
}

TEST_F(SameSamplesTest, LinesAreTheSamplesOfSayInEveryFormatAndBlockSize) {
    for (const LineCase& line : LINE_CASES) {
        SCOPED_TRACE(std::string(line.voice) + ": " + line.text);
        std::vector<std::string> say = {"say", line.text, "--rate", std::to_string(line.rateHz)};
        addVoice(say, line.voice);
        if (line.seed != nullptr) {
            say.insert(say.end(), {"--seed", line.seed});
        }
        if (line.blipsPerSecond > 0.0) {
            say.insert(say.end(), {"--blips", "--blips-cps", std::to_string(line.blipsPerSecond)});
        }
        std::vector<std::string> floats = say;
        floats.insert(floats.end(), {"--format", "float", "-o", path("float.wav")});
        say.insert(say.end(), {"-o", path("pcm16.wav")});
        ASSERT_TRUE(runYammleProgram(floats, folder.path.string()));
        ASSERT_TRUE(runYammleProgram(say, folder.path.string()));
        const std::vector<float> expectedFloats = wavFloats(path("float.wav"));
        const std::vector<int16_t> expectedShorts = wavShorts(path("pcm16.wav"));
        ASSERT_FALSE(expectedFloats.empty());

        yammle_voice* voice = builtInVoice(line.voice);
        for (const size_t block : {size_t{1}, size_t{255}, size_t{4096}, expectedFloats.size()}) {
            yammle_line* floatLine = openLine(voice, line, YAMMLE_FORMAT_FLOAT32);
            ASSERT_EQ(yammle_line_frames(floatLine), static_cast<int64_t>(expectedFloats.size()));
            EXPECT_EQ(
                readAll<float>(floatLine, yammle_line_frames(floatLine), block, yammle_line_read),
                expectedFloats)
                << "block " << block;
            yammle_line_free(floatLine);
        }
        yammle_line* shortLine = openLine(voice, line, YAMMLE_FORMAT_INT16);
        EXPECT_EQ(readAll<int16_t>(shortLine, yammle_line_frames(shortLine), 256, yammle_line_read),
                  expectedShorts);
        yammle_line_free(shortLine);
        yammle_voice_free(voice);
    }
}

// A slow voice with long pauses makes 40 syllables last almost four minutes, longer than say
// renders whole. It writes such a line as it renders it, so its memory stays far below the
// sound's 90 MB at double precision, and the samples are still those the library renders whole.
TEST_F(SameSamplesTest, LongLinesGoToTheirFileAsTheyAreRenderedWithTheSameSamples) {
    const std::string voiceText =
        R"({"name": "Slow", "syllablesPerSecond": 1, "longPauseMs": 5000})";
    std::FILE* voiceFile = std::fopen(path("slow.json").c_str(), "w");
    ASSERT_NE(voiceFile, nullptr);
    std::fputs(voiceText.c_str(), voiceFile);
    std::fclose(voiceFile);
    std::string text;
    for (int k = 0; k < 40; ++k) {
        text += "Ba. ";
    }
    long peakKib = 0;
    ASSERT_TRUE(runYammleProgram({"say", text, "--voice", path("slow.json"), "--rate", "48000",
                                  "--format", "float", "-o", path("long.wav")},
                                 folder.path.string(), &peakKib));
    const std::vector<float> expected = wavFloats(path("long.wav"));
    EXPECT_GT(expected.size(), static_cast<size_t>(3 * 60 * 48000));
#ifndef __SANITIZE_ADDRESS__
    // AddressSanitizer holds freed memory back in a quarantine of up to 256 MB, so the peak says
    // nothing of the program's own memory there.
    EXPECT_LT(peakKib, 60 * 1024);
#endif

    yammle_voice* voice = nullptr;
    ASSERT_EQ(yammle_voice_from_json(voiceText.c_str(), voiceText.size(), &voice), YAMMLE_OK);
    yammle_line_options options;
    yammle_line_options_default(&options);
    options.sample_rate_hz = YAMMLE_RATE_48000;
    yammle_line* line = nullptr;
    ASSERT_EQ(yammle_line_open(voice, text.c_str(), text.size(), &options, &line), YAMMLE_OK);
    EXPECT_EQ(readAll<float>(line, yammle_line_frames(line), 1 << 16, yammle_line_read), expected);
    yammle_line_free(line);
    yammle_voice_free(voice);
}

// The events a game schedules by agree with the samples it plays: silence exactly where a pause
// lies and the mouth rests, sound inside every syllable, at every rate.
TEST(EventsTest, PausesAreSilentAndSyllablesSoundInTheSamples) {
    for (const LineCase& line : LINE_CASES) {
        SCOPED_TRACE(std::string(line.voice) + ": " + line.text);
        yammle_voice* voice = builtInVoice(line.voice);
        yammle_line* opened = openLine(voice, line, YAMMLE_FORMAT_FLOAT32);
        const std::vector<float> samples =
            readAll<float>(opened, yammle_line_frames(opened), 4096, yammle_line_read);
        size_t count = 0;
        const yammle_event* events = yammle_line_events(opened, &count);
        const auto peakIn = [&](const yammle_event& event) {
            float peak = 0.0F;
            for (int64_t f = event.frame; f < event.frame + event.length_frames; ++f) {
                peak = std::max(peak, std::abs(samples[static_cast<size_t>(f)]));
            }
            return peak;
        };
        // Resampling spreads a syllable's edge over a few frames of the pause beside it.
        const int64_t edge = line.rateHz == YAMMLE_RATE_44100 ? 0 : 64;
        for (size_t i = 0; i < count; ++i) {
            yammle_event event = events[i];
            if (event.kind == YAMMLE_EVENT_SYLLABLE) {
                EXPECT_GT(peakIn(event), 0.01F) << "syllable at frame " << event.frame;
            } else if (event.kind == YAMMLE_EVENT_PAUSE && event.length_frames > 2 * edge) {
                event.frame += edge;
                event.length_frames -= 2 * edge;
                EXPECT_LT(peakIn(event), edge == 0 ? 1e-30F : 1e-3F)
                    << "pause at frame " << events[i].frame;
            }
        }
        yammle_line_free(opened);
        yammle_voice_free(voice);
    }
}

TEST_F(SameSamplesTest, BabbleIsTheSamplesOfRender) {
    const struct {
        const char* voice;
        uint32_t seed;
        int32_t rateHz;
    } cases[] = {{"default", 1, 44100},
                 {"alien", 2024, 48000},
                 {"old-wizard", 77, 22050},
                 {"small-creature", 5, 44100},
                 {"default", 3, 48000}}; // would clip
    for (const auto& babble : cases) {
        SCOPED_TRACE(babble.voice);
        const std::string seed = std::to_string(babble.seed);
        const std::string rate = std::to_string(babble.rateHz);
        std::vector<std::string> render = {"render", "--seed", seed, "--rate", rate};
        addVoice(render, babble.voice);
        std::vector<std::string> floats = render;
        floats.insert(floats.end(), {"--format", "float", "-o", path("babble.wav")});
        render.insert(render.end(), {"-o", path("babble16.wav")});
        ASSERT_TRUE(runYammleProgram(floats, folder.path.string()));
        ASSERT_TRUE(runYammleProgram(render, folder.path.string()));
        yammle_voice* voice = builtInVoice(babble.voice);
        for (const yammle_sample_format format : {YAMMLE_FORMAT_FLOAT32, YAMMLE_FORMAT_INT16}) {
            yammle_babble_options options;
            yammle_babble_options_default(&options);
            options.seed = babble.seed;
            options.sample_rate_hz = babble.rateHz;
            options.sample_format = format;
            yammle_babble* opened = nullptr;
            ASSERT_EQ(yammle_babble_open(voice, &options, &opened), YAMMLE_OK);
            const int64_t frames = yammle_babble_frames(opened);
            if (format == YAMMLE_FORMAT_FLOAT32) {
                EXPECT_EQ(readAll<float>(opened, frames, 300, yammle_babble_read),
                          wavFloats(path("babble.wav")));
            } else {
                EXPECT_EQ(readAll<int16_t>(opened, frames, 300, yammle_babble_read),
                          wavShorts(path("babble16.wav")));
            }
            yammle_babble_free(opened);
        }
        yammle_voice_free(voice);
    }
}

} // namespace

} // namespace yammle
