// Audio sprites: every sequence of a batch in one file, exactly where the manifest says, equal
// sample for sample to the files the batch writes without --sprite, and silence between them.
#include "CliRunner.h"
#include "sequence/BabbleSeeds.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// Runs yammle in temporary folders and compares the files, messages and exit codes it leaves.
// checkSprite renders one batch twice, as a sprite and as single files, then walks the manifest
// with a running sample position and matches each entry against its single file and the gap after
// it. The other tests cover refused requests, which existing file a manifest may replace, and a
// sprite sent to standard output. A failed ASSERT in checkSprite leaves only that function, so its
// caller goes on with the next case.
struct SpriteCase {
    int count;
    std::vector<std::string> options;
    std::string gapMs; // "" for the default
};

void checkSprite(const SpriteCase& c, const std::string& output) {
    const TemporaryFolder folder;
    std::vector<std::string> batch = {"render", "--seed", "31", "--count", std::to_string(c.count)};
    batch.insert(batch.end(), c.options.begin(), c.options.end());
    // Copied before either run gets its -o, so both share the seed, count and options and differ
    // only in the output.
    std::vector<std::string> sprite = batch;
    sprite.insert(sprite.end(), {"--sprite", "-o", output});
    if (!c.gapMs.empty()) {
        sprite.insert(sprite.end(), {"--sprite-gap", c.gapMs});
    }
    // The file name is the same in both runs, so the names in the manifest also find the single
    // files; the folder keeps the two sets apart.
    batch.insert(batch.end(), {"-o", "single/" + output});
    std::filesystem::create_directory(folder / "single");
    const RunResult run = runYammle(folder.path, sprite);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(runYammle(folder.path, batch).exitCode, 0);

    const std::filesystem::path soundPath = folder / output;
    const AudioFileContent sound = readAudioFile(soundPath);
    // replace_extension changes the path it is called on, so it works on a copy: voices.flac gives
    // voices.json and soundPath stays as it was.
    const auto manifest = nlohmann::json::parse(
        readBytes(std::filesystem::path(soundPath).replace_extension(".json")));
    const int32_t rate = manifest["sampleRateHz"];
    const int64_t gap = manifest["gapSamples"];
    EXPECT_EQ(rate, sound.sampleRateHz);
    EXPECT_EQ(manifest["file"], output);
    EXPECT_EQ(manifest["totalSamples"], sound.samples.size());
    EXPECT_EQ(manifest["gapMs"], c.gapMs.empty() ? 250 : std::stoi(c.gapMs));
    // The gap is rounded to the nearest whole sample: 250 ms at 48000 Hz is 12000 samples, and
    // 1000 ms at 22050 Hz is 22050.
    EXPECT_EQ(gap, std::llround(static_cast<double>(manifest["gapMs"]) * rate / 1000.0));
    const auto& babbles = manifest["babbles"];
    // This has to stop the check on failure, because the loop below indexes babbles up to count.
    ASSERT_EQ(babbles.size(), static_cast<size_t>(c.count));
    // The map is keyed by name, so having count entries also shows that no two babbles share a
    // name.
    ASSERT_EQ(manifest["sprite"].size(), static_cast<size_t>(c.count));

    // The sample where the next babble must begin. With a gap of 22050 samples, the second starts
    // at the first length plus 22050, and the third at the first two lengths plus 44100.
    int64_t next = 0;
    for (int index = 1; index <= c.count; ++index) {
        SCOPED_TRACE(index);
        const auto& babble = babbles[static_cast<size_t>(index - 1)];
        const std::string name = babble["name"];
        const int64_t offset = babble["offsetSamples"];
        const int64_t length = babble["lengthSamples"];
        EXPECT_EQ(babble["index"], index);
        const uint32_t seed = babble["seed"];
        EXPECT_EQ(seed, babbleSeed(31, index));
        EXPECT_EQ(offset, next);
        // The times are compared exactly, so the number in the manifest must read back as the very
        // double this formula gives; 12000 samples at 48000 Hz is 250.0 ms.
        EXPECT_EQ(babble["offsetMs"], offset * 1000.0 / rate);
        EXPECT_EQ(babble["durationMs"], length * 1000.0 / rate);
        EXPECT_EQ(manifest["sprite"][name],
                  nlohmann::json::array({offset * 1000.0 / rate, length * 1000.0 / rate}));
        // The name is the file the sequence gets without --sprite; its samples are the same.
        const std::string extension = std::filesystem::path(output).extension().string();
        const AudioFileContent single = readAudioFile(folder / "single" / (name + extension));
        // The lengths are settled first, because std::equal compares only as many samples as the
        // single file has and would not notice a shorter one.
        ASSERT_EQ(static_cast<int64_t>(single.samples.size()), length);
        EXPECT_TRUE(std::equal(single.samples.begin(), single.samples.end(),
                               sound.samples.begin() + offset));
        // A babble's seed makes it again alone (the first few are tried).
        if (index <= 3) {
            // The seed does not carry the other settings, so the options of the batch are given
            // again; only --count is left out.
            std::vector<std::string> alone = {"render", "--seed", std::to_string(seed)};
            alone.insert(alone.end(), c.options.begin(), c.options.end());
            alone.insert(alone.end(), {"-o", "alone" + extension});
            ASSERT_EQ(runYammle(folder.path, alone).exitCode, 0);
            EXPECT_EQ(readAudioFile(folder / ("alone" + extension)).samples, single.samples);
        }
        // A setting added to or removed from the manifest's babbles has to be matched here.
        EXPECT_EQ(babble["settings"].size(), 13U);
        next = offset + length;
        // Gaps lie only between babbles, so three babbles have two. With a gap of 0 the range is
        // empty and the silence check passes.
        if (index < c.count) {
            EXPECT_TRUE(std::all_of(sound.samples.begin() + next,
                                    sound.samples.begin() + next + gap,
                                    [](double sample) { return sample == 0.0; }));
            next += gap;
        }
    }
    // The file must end with the last babble: a trailing gap or any extra sample would make the
    // totals differ.
    EXPECT_EQ(next, static_cast<int64_t>(sound.samples.size()));
}

TEST(SpriteTest, ManifestMatchesTheSamplesExactly) {
    const std::vector<SpriteCase> cases = {
        {1, {}, ""},
        {50, {"--duration", "200"}, "0"},
        {50, {"--duration", "300", "--voice", "robot", "--loudness", "-16", "--rate", "48000"}, ""},
        {3, {"--voice", "ghost", "--rate", "22050", "--format", "pcm24"}, "1000"},
    };
    for (const SpriteCase& c : cases) {
        // Both formats are lossless, which lets checkSprite compare samples for equality and
        // expect exact zeros in the gaps.
        for (const std::string output : {"voices.wav", "voices.flac"}) {
            SCOPED_TRACE(output + " " + ::testing::PrintToString(c.options));
            checkSprite(c, output);
        }
    }
}

TEST(SpriteTest, BadSpriteRequestsExitTwoAndWriteNothing) {
    // Each text need only occur somewhere in the error output. In the length case, 100 babbles of
    // 6000 ms already make 600000 ms, and 99 default gaps of 250 ms would add 24750 ms more.
    const struct {
        std::vector<std::string> arguments;
        std::string expectedText;
    } cases[] = {
        {{"-o", "x.yt", "--sprite"}, "--sprite needs .wav, .flac or .ogg output"},
        {{"-o", "x.wav", "--sprite-gap", "100"}, "--sprite-gap needs --sprite"},
        {{"-o", "x.wav", "--sprite", "--sprite-gap", "10001"},
         "--sprite-gap must be a whole number from 0 to 10000"},
        {{"-o", "x.wav", "--sprite", "--count", "100", "--duration", "6000"},
         "--sprite holds at most 600000 ms"},
        {{"-o", "x.wav", "--sprite", "--timings", "x.json"},
         "--timings and the --sprite manifest both name x.json"},
        {{"-o", "x.wav", "--sprite", "--save-voice", "x.json"},
         "--save-voice and the --sprite manifest both name x.json"},
        {{"-o", "x.wav", "--manifest", "m.json"}, "--manifest needs --sprite"},
        {{"-o", "x.wav", "--sprite", "--manifest", ""}, "--manifest needs a file name"},
        // A manifest beside "-" used to be written to a file named "-.json".
        {{"-o", "-", "--format", "ogg", "--sprite"},
         "--sprite on standard output needs --manifest FILE for its manifest"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectedText);
        // Each case gets a new folder, so any file found at the end came from this run.
        const TemporaryFolder folder;
        std::vector<std::string> arguments = {"render"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const RunResult run = runYammle(folder.path, arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.expectedText), std::string::npos) << run.err;
        // fileNames lists hidden names too, so a temporary file left behind would also fail here.
        EXPECT_TRUE(folder.fileNames().empty());
    }
}

// The manifest beside the sound replaces only an earlier manifest of the same sprite. Anything
// else there is the user's (the voice the run reads, a manifest of another sound, any other
// file) and used to be replaced silently: now nothing is written and --manifest is the way.
TEST(SpriteTest, ManifestReplacesOnlyAnEarlierManifestOfTheSameSprite) {
    const std::vector<std::string> sprite = {"render", "--count", "2", "--sprite"};
    // The shared words go in front because the command name must come first; the list is taken by
    // value so that it can be extended and returned.
    const auto withSprite = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), sprite.begin(), sprite.end());
        return arguments;
    };
    const TemporaryFolder earlier;
    // A real run supplies the earlier manifest, so the replacement cases below start from what the
    // program itself writes.
    ASSERT_EQ(runYammle(earlier.path, withSprite({"--seed", "5", "-o", "goblin.ogg"})).exitCode, 0);
    const std::string earlierManifest = readBytes(earlier / "goblin.json");
    const std::string voice = R"({"name": "Goblin", "freqFromHz": 300})";

    // Two rows show that both marks of a manifest are needed: one has a sprite map but names
    // orc.ogg, the other names goblin.ogg but has no map. The array and the texts that do not
    // parse must get the same refusal, not an error of their own.
    const struct {
        const char* what;
        std::string content;
        std::vector<std::string> options;
    } unrelated[] = {
        {"the voice the run reads", voice, {"--voice", "./goblin.json"}},
        {"a voice the run does not read", voice, {}},
        {"a manifest of another sound",
         nlohmann::json{{"file", "orc.ogg"}, {"sprite", nlohmann::json::object()}}.dump(),
         {}},
        {"an object with the sound's name but no sprite map", R"({"file": "goblin.ogg"})", {}},
        {"a JSON array", "[]", {}},
        {"text that is not JSON", "notes on the goblin", {}},
        {"an empty file", "", {}},
    };
    for (const auto& c : unrelated) {
        SCOPED_TRACE(c.what);
        const TemporaryFolder folder;
        writeBytes(folder / "goblin.json", c.content);
        std::vector<std::string> arguments = withSprite({"--seed", "5", "-o", "goblin.ogg"});
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const RunResult run = runYammle(folder.path, arguments);
        EXPECT_EQ(run.exitCode, 2);
        // The whole message is compared, so nothing else may be printed. It says goblin.json even
        // when the voice was given as ./goblin.json.
        EXPECT_EQ(run.err, "yammle: --sprite would replace goblin.json, which is not the manifest "
                           "of an earlier goblin.ogg sprite: name the manifest with --manifest "
                           "FILE\n");
        EXPECT_EQ(readBytes(folder / "goblin.json"), c.content);
        // Neither the sound nor a temporary file may appear, so the refusal has to come without
        // leaving any output.
        EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"goblin.json"});
    }

    // An earlier manifest of this sprite is replaced, also through a link to it.
    for (const bool throughLink : {false, true}) {
        SCOPED_TRACE(throughLink ? "through a link" : "by its name");
        const TemporaryFolder folder;
        writeBytes(folder / "kept.json", earlierManifest);
        if (throughLink) {
            // A relative target is resolved from the folder of the link, so it finds kept.json
            // beside it.
            std::filesystem::create_symlink("kept.json", folder / "goblin.json");
        } else {
            std::filesystem::rename(folder / "kept.json", folder / "goblin.json");
        }
        const RunResult run =
            runYammle(folder.path, withSprite({"--seed", "6", "-o", "goblin.ogg"}));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const auto manifest = nlohmann::json::parse(readBytes(folder / "goblin.json"));
        // The first babble has the seed of the command, so 6 instead of the earlier 5 proves that
        // the manifest was replaced.
        EXPECT_EQ(manifest["babbles"][0]["seed"], 6);
        // Renaming a new file over goblin.json would turn the link into a plain file; the write
        // has to reach the file behind it.
        EXPECT_EQ(std::filesystem::is_symlink(folder / "goblin.json"), throughLink);
    }

    // --manifest puts it elsewhere and leaves the file beside the sound alone.
    const TemporaryFolder folder;
    // The same voice file that is refused above is allowed here, because the manifest no longer
    // takes its name.
    writeBytes(folder / "goblin.json", voice);
    std::filesystem::create_directory(folder / "maps");
    const RunResult run =
        runYammle(folder.path, withSprite({"--seed", "5", "--voice", "goblin.json", "-o",
                                           "goblin.ogg", "--manifest", "maps/goblin-map.json"}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readBytes(folder / "goblin.json"), voice);
    const auto manifest = nlohmann::json::parse(readBytes(folder / "maps/goblin-map.json"));
    // The manifest lies in maps, yet it names the sound as -o gave it, not by a path from its own
    // folder.
    EXPECT_EQ(manifest["file"], "goblin.ogg");
    EXPECT_EQ(manifest["babbles"].size(), 2U);
}

// A sprite on standard output with its manifest in a file.
TEST(SpriteTest, SpriteOnStandardOutputWritesItsManifestWhereNamed) {
    const TemporaryFolder folder;
    const std::vector<std::string> sprite = {"render", "--seed", "8", "--count", "2", "--sprite"};
    std::vector<std::string> piped = sprite;
    // Standard output has no extension to tell the format and no name to derive the manifest from,
    // so both must be given.
    piped.insert(piped.end(), {"-o", "-", "--format", "ogg", "--manifest", "piped.json"});
    const RunResult run = runYammle(folder.path, piped);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The captured bytes are saved so that both sounds are read back in the same way.
    writeBytes(folder / "piped.ogg", run.out);
    std::vector<std::string> direct = sprite;
    direct.insert(direct.end(), {"-o", "direct.ogg"});
    ASSERT_EQ(runYammle(folder.path, direct).exitCode, 0);
    EXPECT_EQ(readAudioFile(folder / "piped.ogg").samples,
              readAudioFile(folder / "direct.ogg").samples);
    auto pipedManifest = nlohmann::json::parse(readBytes(folder / "piped.json"));
    auto directManifest = nlohmann::json::parse(readBytes(folder / "direct.json"));
    EXPECT_EQ(pipedManifest["totalSamples"], directManifest["totalSamples"]);
    EXPECT_EQ(pipedManifest["babbles"].size(), 2U);
    // The complete list also shows that the piped run made no file named after the dash.
    EXPECT_EQ(folder.fileNames(),
              (std::vector<std::string>{"direct.json", "direct.ogg", "piped.json", "piped.ogg"}));
}

} // namespace

} // namespace yammle
