// Voice files: saved from a render and used again, the built-in library, where voices are
// found, and bad voice files refused with one line and nothing written.
#include "CliRunner.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// The user's voice folder lies inside the test's folder, so no real one is read.
RunEnvironment userVoicesIn(const TemporaryFolder& folder) {
    // Only names the folder and does not create it. Tests that need voices of the user create
    // userVoiceFolder themselves.
    return RunEnvironment{{{"XDG_DATA_HOME", (folder / "data").string()}}, {}};
}

// Must stay in step with userVoicesIn: the program looks in yammle/voices under XDG_DATA_HOME.
std::filesystem::path userVoiceFolder(const TemporaryFolder& folder) {
    return folder / "data/yammle/voices";
}

// Runs yammle and expects it to succeed.
void runOk(const TemporaryFolder& folder, const std::vector<std::string>& arguments,
           const RunEnvironment& environment) {
    // A failed ASSERT leaves only this helper, not the test that called it. The caller goes on,
    // and its later comparisons may then fail as well.
    const RunResult run = runYammle(folder.path, arguments, environment);
    ASSERT_EQ(run.exitCode, 0) << run.err;
}

// A voice's name is the stem of its file, not the "name" key inside it. The list is read from the
// folder, so a new built-in voice is tested without a change here.
std::vector<std::string> builtInVoiceNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(VOICES_FOLDER)) {
        if (entry.path().extension() == ".json") {
            names.push_back(entry.path().stem().string());
        }
    }
    // directory_iterator gives no fixed order; sorting makes front() the same voice on each run.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(VoiceTest, SavedVoiceRendersLikeItsOptionsAndOptionsOverrideIt) {
    const TemporaryFolder folder;
    const RunEnvironment environment = userVoicesIn(folder);
    // --wobble must stay last: the longer render below drops it by leaving out the final element.
    const std::vector<std::string> options = {"--seed",     "77",  "--freq-from", "200",
                                              "--freq-to",  "600", "--segments",  "40",
                                              "--envelope", "12",  "--metallic",  "--wobble"};
    // The duration is kept out of the shared options because the second pair of renders uses
    // another one.
    std::vector<std::string> original = {"render", "-o",           "original.wav", "--duration",
                                         "900",    "--save-voice", "squeaky.json"};
    original.insert(original.end(), options.begin(), options.end());
    runOk(folder, original, environment);
    // Only the seed is repeated. The 900 ms, the frequencies and the effects have to come from the
    // saved voice for the bytes to agree.
    runOk(folder, {"render", "--voice", "squeaky.json", "--seed", "77", "-o", "again.wav"},
          environment);
    EXPECT_EQ(readBytes(folder / "again.wav"), readBytes(folder / "original.wav"));

    // The voice is found by name in the user's folder; options given override the voice, and
    // --no-wobble turns off an effect it allows.
    std::filesystem::create_directories(userVoiceFolder(folder));
    // Moved rather than copied, so that no squeaky.json is left in the folder the program runs in.
    std::filesystem::rename(folder / "squeaky.json", userVoiceFolder(folder) / "squeaky.json");
    std::vector<std::string> longer = {"render", "-o", "longer.wav"};
    // The reference is built from plain options without a voice: all of the shared ones but
    // --wobble, then 1500 ms and --chorus. The voice holds 900 ms, no chorus and a wobble, so the
    // equal bytes below need each of the three overrides to work.
    longer.insert(longer.end(), options.begin(), options.end() - 1);
    longer.insert(longer.end(), {"--duration", "1500", "--chorus"});
    runOk(folder, longer, environment);
    runOk(folder,
          {"render", "--voice", "squeaky", "--seed", "77", "--duration", "1500", "--chorus",
           "--no-wobble", "-o", "overridden.wav"},
          environment);
    EXPECT_EQ(readBytes(folder / "overridden.wav"), readBytes(folder / "longer.wav"));
}

// A timings file's settings object with a name added is a voice file.
TEST(VoiceTest, TimingsSettingsAreAVoice) {
    const TemporaryFolder folder;
    const RunEnvironment environment = userVoicesIn(folder);
    runOk(folder,
          {"render", "--seed", "12", "--duration", "700", "--freq-from", "300", "--filter",
           "--chorus", "--chorus-amount", "70", "-o", "first.wav", "--timings", "t.json"},
          environment);
    nlohmann::ordered_json voice =
        nlohmann::ordered_json::parse(readBytes(folder / "t.json"))["sequences"][0]["settings"];
    // A voice file without a name is refused, so the settings object alone would not load.
    voice["name"] = "From timings";
    writeBytes(folder / "timed.json", voice.dump());
    // Nothing but the seed is given, so a setting missing from the timings, such as the 700 ms or
    // the chorus amount, would show as different bytes.
    runOk(folder, {"render", "--voice", "timed.json", "--seed", "12", "-o", "second.wav"},
          environment);
    EXPECT_EQ(readBytes(folder / "second.wav"), readBytes(folder / "first.wav"));
}

TEST(VoiceTest, EveryBuiltInVoiceIsListedShownAndRenders) {
    const TemporaryFolder folder;
    const RunEnvironment environment = userVoicesIn(folder);
    const std::vector<std::string> names = builtInVoiceNames();
    // Guards the loop below, which would pass without checking anything if the folder were empty.
    EXPECT_GE(names.size(), 8U);
    const RunResult list = runYammle(folder.path, {"voice", "list"}, environment);
    ASSERT_EQ(list.exitCode, 0) << list.err;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_NE(list.out.find(name + "  (built-in)  "), std::string::npos) << list.out;
        const RunResult shown = runYammle(folder.path, {"voice", "show", name}, environment);
        ASSERT_EQ(shown.exitCode, 0) << shown.err;
        // What show prints is itself a voice file that renders like the built-in one.
        writeBytes(folder / "copy.json", shown.out);
        // Both renders use the same seed, so a difference can only come from the voices. The
        // output names are reused for each voice, which means that render must accept a file that
        // already exists.
        runOk(folder, {"render", "--voice", name, "--seed", "5", "-o", "named.wav"}, environment);
        runOk(folder, {"render", "--voice", "copy.json", "--seed", "5", "-o", "copy.wav"},
              environment);
        EXPECT_EQ(readBytes(folder / "named.wav"), readBytes(folder / "copy.wav"));
    }
}

TEST(VoiceTest, UserVoiceHidesBuiltInVoiceOfItsName) {
    const TemporaryFolder folder;
    const RunEnvironment environment = userVoicesIn(folder);
    const std::string name = builtInVoiceNames().front();
    std::filesystem::create_directories(userVoiceFolder(folder));
    // The file's stem makes this voice hide the built-in one; the "name" inside, "Mine", plays no
    // part in the lookup. The list below shows the stem too.
    writeBytes(userVoiceFolder(folder) / (name + ".json"),
               R"({"name": "Mine", "description": "my own", "durationMs": 300})");
    const RunResult list = runYammle(folder.path, {"voice", "list"}, environment);
    // The line break right after the description shows that nothing else follows it on the line.
    EXPECT_NE(list.out.find(name + "  (yours)  my own\n"), std::string::npos) << list.out;
    const RunResult shown = runYammle(folder.path, {"voice", "show", name}, environment);
    // The comma is part of the check: durationMs is the last key in the file written above, so
    // show must print settings that the file leaves out.
    EXPECT_NE(shown.out.find("\"durationMs\": 300,"), std::string::npos) << shown.out;
}

// A file's whole content and a piece of the message that it must cause. Contents may hold control
// characters or run to tens of thousands of bytes.
struct BadVoiceCase {
    std::string content;
    std::string expectedText; // part of the one-line message
};

std::string repeated(const std::string& text, size_t times) {
    std::string result;
    for (size_t i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

// A value of arrays nested depth deep, the innermost empty.
std::string nestedArrays(size_t depth) {
    // The text is twice depth bytes long: nestedArrays(32700) has 65400, just under the 65536 of
    // the size limit, so it still reaches the parser.
    return repeated("[", depth) + repeated("]", depth);
}

TEST(VoiceTest, BadVoiceFilesExitTwoNamingFileAndKeyAndWriteNothing) {
    // Number cases sit just past a limit where they can, such as 66 against 65 or 199 against 200.
    // The long contents stay below 64 KiB, except the one of 70000 letters that tests the size
    // limit itself. Excerpts are cut after 40 characters, a sign or opening quote included, hence
    // 39 repeated ones before the dots. Column 60031 is the 30 characters up to the description's
    // opening quote, the 60000 letters, and then the control character.
    const std::vector<BadVoiceCase> cases = {
        {"{\"name\": \"x\", \"envelopeWidth\": 66}",
         "\"envelopeWidth\" must be a whole number from 3 to 65, not 66"},
        {"{\"name\": \"x\", \"durationMs\": 199}",
         "\"durationMs\" must be a whole number from 200"},
        {"{\"name\": \"x\", \"distortOn\": 2}", "\"distortOn\" must be a whole number from 0 to 1"},
        {"{\"name\": \"x\", \"segmentCountSetting\": 4.5}", "\"segmentCountSetting\" must be"},
        {"{\"name\": \"x\", \"chorusAmount\": \"50\"}", "\"chorusAmount\" must be"},
        {"{\"name\": \"x\", \"wobbleRate\": 99999999999999999999}", "\"wobbleRate\" must be"},
        {"{\"name\": \"x\", \"freqFromHz\": 500, \"freqToHz\": 400}",
         "\"freqFromHz\" (500) must not exceed \"freqToHz\" (400)"},
        {"{\"name\": \"x\", \"Duration\": 500}", "unknown key \"Duration\" (allowed: name, "},
        {"{\"durationMs\": 500}", "\"name\" must be a non-empty string"},
        {"{\"name\": 7}", "\"name\" must be a non-empty string"},
        {"{\"name\": \"x\", \"description\": null}", "\"description\" must be a string"},
        {"{\"name\": \"x\", \"syllablesPerSecond\": 20}",
         "\"syllablesPerSecond\" must be a number from 1 to 12, not 20"},
        {"{\"name\": \"x\", \"pauseMs\": -1}", "\"pauseMs\" must be a whole number from 0 to 5000"},
        {"[1, 2]", "must hold one JSON object"},
        {"{\"name\": \"x\",}", "not JSON: "},
        {"", "not JSON: "},
        // Nesting is refused while parsing, before a value of that depth is built; a message
        // quotes at most a short excerpt of what it refuses.
        {"{\"name\": \"x\", \"durationMs\": " + nestedArrays(100) + "}",
         "\"durationMs\": values are nested more than 64 levels deep; it must be a whole number "
         "from 200 to"},
        {"{\"name\": \"x\", \"durationMs\": " + nestedArrays(32000) + "}",
         "\"durationMs\": values are nested more than 64 levels deep"},
        {nestedArrays(32700), "values are nested more than 64 levels deep; a voice file must hold "
                              "one JSON object"},
        {"{\"name\": \"x\", \"deep\": " + nestedArrays(32000) + "}", "unknown key \"deep\""},
        {"{\"name\": \"x\", \"wobbleRate\": 1e400}",
         "\"wobbleRate\": the number 1e400 is out of range; it must be a whole number from"},
        {"{\"name\": \"x\", \"syllablesPerSecond\": -" + repeated("9", 400) + ".5}",
         "\"syllablesPerSecond\": the number -" + repeated("9", 39) +
             "... is out of range; it must be a number from 1 to 12"},
        {"{\"name\": \"x\", \"durationMs\": 300, \"durationMs\": 400}",
         "key \"durationMs\" is given twice; keep one of them"},
        {"{\"name\": \"x\", \"name\": \"y\"}", "key \"name\" is given twice"},
        {"{\"name\": \"x\", \"durationMs\": \"" + repeated("a", 60000) + "\"}",
         "\"durationMs\" must be a whole number from 200 to 8000, not \"aaaaaaaaaaaaaaaaaaaaaaaa"
         "aaaaaaaaaaaaaaa..."},
        {"{\"name\": \"x\", \"" + repeated("k", 60000) + "\": 1}",
         "unknown key \"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk..."},
        {"{\"name\": \"x\", \"description\": \"" + repeated("a", 70000) + "\"}",
         "larger than 64 KiB"},
        {"{\"name\": \"x\", \"description\": \"" + repeated("a", 60000) + "\x01\"}",
         "not JSON: parse error at line 1, column 60031: syntax error while parsing value - "
         "invalid string: control character U+0001 (SOH) must be escaped to \\u0001; last read: "
         "'\"" +
             repeated("a", 39) + "...'"},
    };
    for (const BadVoiceCase& c : cases) {
        // Cut short, as a failure would otherwise print up to 70000 characters.
        SCOPED_TRACE(c.content.substr(0, 80));
        const TemporaryFolder folder;
        writeBytes(folder / "bad.json", c.content);
        // The three commands that load a voice must refuse it alike. The render also asks for
        // --save-voice, so that two possible outputs are shown not to appear. The folder can be
        // shared by the three because none of them may write to it.
        for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
                 {"render", "--voice", "bad.json", "-o", "out.wav", "--save-voice", "v.json"},
                 {"play", "--voice", "bad.json"},
                 {"voice", "show", "bad.json"}}) {
            const RunResult run = runYammle(folder.path, arguments, userVoicesIn(folder));
            EXPECT_EQ(run.exitCode, 2);
            // Position 0 means that the message starts with this text; nothing may be printed
            // before it.
            EXPECT_EQ(run.err.find("yammle: voice file bad.json: "), 0U) << run.err;
            EXPECT_NE(run.err.find(c.expectedText), std::string::npos) << run.err;
            // One line break at the end and none inside, even when the refused content holds a
            // control character.
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            // The contents run to 70000 bytes, so this fails if a message quotes one in full.
            EXPECT_LT(run.err.size(), 600U);
            // An exact comparison: a file or folder left behind by a refused command fails here.
            EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"bad.json"});
        }
    }
}

TEST(VoiceTest, MissingVoiceExitsTwoAndUnreadableVoiceExitsOne) {
    const TemporaryFolder folder;
    // A folder with a voice file's name exists but cannot be read as a file. That gives exit code
    // 1, while a voice that is not there gives 2.
    std::filesystem::create_directory(folder / "folder.json");
    // The first case is looked up as a name. A .json ending or a slash makes the argument a path
    // instead, so the message speaks of a file and not of the voice folders.
    const struct {
        std::string voice;
        int exitCode;
        std::string expectedText;
    } cases[] = {
        {"nobody", 2, "no voice named \"nobody\" in "},
        {"gone.json", 2, "voice file gone.json does not exist"},
        {"./gone", 2, "voice file ./gone does not exist"},
        {"folder.json", 1, "cannot read voice file folder.json: it is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.voice);
        const RunResult run = runYammle(
            folder.path, {"render", "--voice", c.voice, "-o", "out.wav"}, userVoicesIn(folder));
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.err.find(c.expectedText), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"folder.json"});
    }
}

// Without a usable HOME or XDG_DATA_HOME the user's voices are those of the account's home
// folder, never a folder under wherever the program happens to run.
TEST(VoiceTest, WithoutHomeVoicesAreNotLookedUpInTheCurrentFolder) {
    const TemporaryFolder folder;
    // This is where a relative .local/share would lead, since the program runs in this folder. If
    // stray turns up below, a relative path was followed.
    std::filesystem::create_directories(folder / ".local/share/yammle/voices");
    writeBytes(folder / ".local/share/yammle/voices/stray.json", R"({"name": "stray"})");
    // The entry lies in static storage that later calls may overwrite, so its folder is copied
    // into a string at once. It is null when the account has no entry.
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const std::string accountFolder = std::string(account->pw_dir) + "/.local/share/yammle/voices";
    // Both variables removed, both empty, and both relative. The last would lead straight to the
    // stray voice if relative values were accepted.
    const RunEnvironment environments[] = {
        {{}, {"HOME", "XDG_DATA_HOME"}},
        {{{"HOME", ""}, {"XDG_DATA_HOME", ""}}, {}},
        {{{"HOME", "."}, {"XDG_DATA_HOME", ".local/share"}}, {}},
    };
    for (const RunEnvironment& environment : environments) {
        SCOPED_TRACE(::testing::PrintToString(environment.set));
        // The account's real voice folder is consulted here, so the list may hold voices the test
        // knows nothing of. Only the absence of stray can be checked.
        const RunResult list = runYammle(folder.path, {"voice", "list"}, environment);
        EXPECT_EQ(list.exitCode, 0) << list.err;
        EXPECT_EQ(list.out.find("stray"), std::string::npos) << list.out;
        const RunResult render =
            runYammle(folder.path, {"render", "--voice", "stray", "-o", "x.wav"}, environment);
        EXPECT_EQ(render.exitCode, 2);
        EXPECT_NE(render.err.find("no voice named \"stray\" in " + accountFolder + " or "),
                  std::string::npos)
            << render.err;
    }
}

// A voice folder that cannot be read is named in one note, by list and by every lookup of a
// name; the voices that can be read are still listed and found.
TEST(VoiceTest, UnreadableVoiceFolderIsNamedInANote) {
    // A way to make the voice folder unreadable, and the system's own words for the error that
    // follows. make gets a path that does not exist yet but whose parent does.
    struct Unreadable {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    const Unreadable kinds[] = {
        {"a file", [](const std::filesystem::path& voices) { writeBytes(voices, "{}"); },
         "Not a directory"},
        {"a link to itself",
         [](const std::filesystem::path& voices) {
             // The target is the bare file name, which is resolved from the folder the link lies
             // in, so the link leads back to itself.
             std::filesystem::create_directory_symlink(voices.filename(), voices);
         },
         "Too many levels of symbolic links"},
        {"a folder without permissions",
         [](const std::filesystem::path& voices) {
             std::filesystem::create_directory(voices);
             writeBytes(voices / "mine.json", R"({"name": "mine"})");
             // Has to come last: once the permissions are gone, mine.json could not be written.
             std::filesystem::permissions(voices, std::filesystem::perms::none);
         },
         "Permission denied"},
    };
    const std::string builtIn = builtInVoiceNames().front();
    for (const Unreadable& kind : kinds) {
        SCOPED_TRACE(kind.name);
        if (std::string_view(kind.reason) == "Permission denied" && geteuid() == 0) {
            continue; // the superuser reads every folder
        }
        const TemporaryFolder folder;
        const RunEnvironment environment = userVoicesIn(folder);
        // Creates the parent only, because make puts a file, a link or a folder at the last step
        // of the path.
        std::filesystem::create_directories(userVoiceFolder(folder).parent_path());
        kind.make(userVoiceFolder(folder));
        const std::string note = "yammle: note: cannot read voice folder " +
                                 userVoiceFolder(folder).string() + " (" + kind.reason +
                                 "), so its voices are left out; check its permissions\n";

        const RunResult list = runYammle(folder.path, {"voice", "list"}, environment);
        EXPECT_EQ(list.exitCode, 0);
        // Compared whole, so the note must appear exactly once and with nothing beside it.
        EXPECT_EQ(list.err, note);
        EXPECT_NE(list.out.find(builtIn + "  (built-in)"), std::string::npos) << list.out;
        // The user's folder takes precedence over the built-in voices, so this lookup meets the
        // unreadable folder and must still go on to find the voice.
        const RunResult found = runYammle(
            folder.path, {"render", "--voice", builtIn, "--seed", "1", "-o", "x.wav"}, environment);
        EXPECT_EQ(found.exitCode, 0);
        EXPECT_EQ(found.err, note);
        // In the last kind a mine.json does exist, but it cannot be seen. The lookup then fails as
        // for an unknown name, with the note first to explain why.
        const RunResult missing = runYammle(folder.path, {"voice", "show", "mine"}, environment);
        EXPECT_EQ(missing.exitCode, 2);
        EXPECT_EQ(missing.err.find(note), 0U) << missing.err;
        EXPECT_NE(missing.err.find("no voice named \"mine\""), std::string::npos) << missing.err;
        // So that the folder can be removed.
        std::error_code error;
        // The overload with an error code does not throw; the link to itself makes this call fail,
        // which does not matter here. The checks above are EXPECTs, so a failed one does not skip
        // this step.
        std::filesystem::permissions(userVoiceFolder(folder), std::filesystem::perms::owner_all,
                                     error);
    }
}

// A name or description with a line break in it keeps its voice on one line of the list.
TEST(VoiceTest, EachVoiceTakesOneLineOfTheList) {
    const TemporaryFolder folder;
    const RunEnvironment environment = userVoicesIn(folder);
    std::filesystem::create_directories(userVoiceFolder(folder));
    // The file name holds a real line break. In the raw string the escapes stay as written, so it
    // is the JSON parser that turns them into a line break and an escape character.
    writeBytes(userVoiceFolder(folder) / "two\nlines.json",
               R"({"name": "two", "description": "first\nsecond\u001b[2J"})");
    writeBytes(userVoiceFolder(folder) / "plain.json", R"({"name": "plain"})");
    const RunResult list = runYammle(folder.path, {"voice", "list"}, environment);
    ASSERT_EQ(list.exitCode, 0) << list.err;
    // One line for each built-in voice and two for the voices written here, so the list has no
    // heading.
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'),
              static_cast<std::ptrdiff_t>(builtInVoiceNames().size() + 2))
        << list.out;
    // The leading line break pins the entry to the start of a line. A name or description with
    // control characters is printed quoted and escaped, while plain below stays bare.
    EXPECT_NE(list.out.find("\n\"two\\nlines\"  (yours)  \"first\\nsecond\\u001b[2J\"\n"),
              std::string::npos)
        << list.out;
    EXPECT_NE(list.out.find("\nplain  (yours)\n"), std::string::npos) << list.out;
}

TEST(VoiceTest, SaveVoiceMustNotReplaceAnotherOutput) {
    const TemporaryFolder folder;
    // In the second case twelve files need two digits, so the batch writes out-01.wav to
    // out-12.wav and the voice would replace the seventh. The "./" in front shows that comparing
    // the arguments as text is not enough.
    const std::vector<std::string> cases[] = {
        {"-o", "out.wav", "--save-voice", "out.wav"},
        {"-o", "out.wav", "--count", "12", "--save-voice", "./out-07.wav"},
        {"-o", "out.wav", "--timings", "t.json", "--save-voice", "t.json"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        std::vector<std::string> render = {"render"};
        render.insert(render.end(), arguments.begin(), arguments.end());
        const RunResult run = runYammle(folder.path, render);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.starts_with("yammle: --save-voice ")) << run.err;
        EXPECT_NE(run.err.find("give each output a file of its own"), std::string::npos) << run.err;
        // The clash must be found before anything is rendered. The folder is shared by the cases,
        // so a leftover would fail the later ones too.
        EXPECT_TRUE(folder.fileNames().empty());
    }
}

TEST(VoiceTest, PlayTakesEitherAFileOrAVoice) {
    const TemporaryFolder folder;
    // x.yt does not exist, yet the message is about the mix of arguments: that check comes before
    // the file is opened.
    const RunResult run =
        runYammle(folder.path, {"play", "x.yt", "--voice", builtInVoiceNames().front()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("either a FILE or render options"), std::string::npos) << run.err;
}

} // namespace

} // namespace yammle
