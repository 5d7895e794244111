// `yammle say` with game text: scripts whose ids name the files, silent lines, per-line
// voices, tags and engine markup, abbreviations, and reveals by character with the UTF-16
// positions engines use.
#include "CliRunner.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace yammle {

namespace {

using Json = nlohmann::json;

// The UTF-16 code units of UTF-8 text, as JavaScript, C# and Godot hold it.
std::u16string utf16(std::string_view utf8) {
    // Decodes each sequence by hand and trusts its input: the lead byte alone gives the length and
    // nothing is validated, so callers must pass well-formed UTF-8. Empty text gives an empty
    // string.
    std::u16string units;
    for (size_t i = 0; i < utf8.size();) {
        // Plain char may be signed; without the cast a lead byte such as 0xC3 would be negative,
        // compare below 0x80 and be taken for a one-byte character.
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The shift leaves only the payload bits of the lead byte: 0x1F for two bytes, 0x0F for
        // three, 0x07 for four.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            // Each continuation byte adds six bits. For é, bytes C3 A9, the lead gives 3, and (3
            // << 6) | 0x29 is 0xE9.
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        // Code points above the basic plane take two units, a high and a low surrogate, which is
        // why UTF-16 positions drift from code point positions. U+1F44D less 0x10000 is 0xF44D,
        // which splits into D83D and DC4D.
        if (c >= 0x10000) {
            units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(c));
        }
        i += length;
    }
    return units;
}

// Covers the CSV quoting rules: doubled quotes inside a quoted field, a comma and a line break
// inside one, and CRLF row ends. An empty voice field must act like the absent "voice" key in the
// JSON twin below, because the two scripts' files are compared byte for byte.
const char* const CSV_SCRIPT = "id,text,voice\r\n"
                               "intro_01,\"Hello, \"\"friend\"\"!\",\r\n"
                               "silent_02,...,\r\n"
                               "robot_03,\"Beep,\nboop.\",robot\r\n";
const char* const JSON_SCRIPT = R"([
  {"id": "intro_01", "text": "Hello, \"friend\"!"},
  {"id": "silent_02", "text": "..."},
  {"id": "robot_03", "text": "Beep,\nboop.", "voice": "robot"}
])";

// A CSV script and the same script in JSON write the same files, named by the ids; a line of
// punctuation is 500 ms of silence and told; a line's own voice sounds as --voice does, with
// the options given over it.
TEST(SayScriptTest, ScriptLinesAreNamedByTheirIds) {
    const TemporaryFolder folder;
    // The byte-order mark sits directly before the header, so the id column is found only if the
    // mark is dropped first.
    writeBytes(folder / "script.csv", std::string("\xEF\xBB\xBF") + CSV_SCRIPT);
    writeBytes(folder / "script.json", JSON_SCRIPT);
    for (const char* script : {"script.csv", "script.json"}) {
        // Separate stems keep the outputs of the two runs apart in the shared folder, so they can
        // be compared afterwards.
        const std::string stem = std::filesystem::path(script).extension() == ".csv" ? "c" : "j";
        const RunResult run =
            runYammle(folder.path, {"say", "--script", script, "-o", stem + ".wav", "--mouth-cues",
                                    stem + "-cues.tsv", "--timings", stem + ".json"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find(std::string(script) + " " + (stem == "c" ? "line 3" : "item 2") +
                               " (id silent_02) has nothing to speak; written as silence of "
                               "500 ms"),
                  std::string::npos)
            << run.err;
    }
    // The robot line spoken alone, with no script and no id. Its equality with c-robot_03.wav
    // below shows that neither the id nor the place in the script alters the sound.
    ASSERT_EQ(
        runYammle(folder.path, {"say", "Beep,\nboop.", "--voice", "robot", "-o", "r.wav"}).exitCode,
        0);
    for (const char* id : {"intro_01", "silent_02", "robot_03"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(readBytes(folder / ("c-" + std::string(id) + ".wav")),
                  readBytes(folder / ("j-" + std::string(id) + ".wav")));
        // The id goes between stem and extension in the mouth cue files as well: c-cues.tsv
        // becomes c-cues-intro_01.tsv.
        EXPECT_TRUE(std::filesystem::exists(folder / ("c-cues-" + std::string(id) + ".tsv")));
    }
    EXPECT_EQ(readBytes(folder / "c-robot_03.wav"), readBytes(folder / "r.wav"));
    const std::vector<double> silence = readAudioFile(folder / "c-silent_02.wav").samples;
    // 500 ms at 44100 Hz is 22050 samples.
    EXPECT_EQ(silence.size(), 22050U);
    EXPECT_TRUE(std::all_of(silence.begin(), silence.end(), [](double s) { return s == 0.0; }));

    const Json lines = Json::parse(readBytes(folder / "c.json"))["lines"];
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0]["id"], "intro_01");
    EXPECT_EQ(lines[0]["text"], "Hello, \"friend\"!");
    EXPECT_EQ(lines[0]["file"], "c-intro_01.wav");
    EXPECT_EQ(lines[2]["id"], "robot_03");
    // Only the third line names a voice, so equal settings would mean that the voice column was
    // ignored.
    EXPECT_NE(lines[2]["settings"], lines[0]["settings"]);
    EXPECT_EQ(lines[1]["totalSamples"], 22050);

    // Options given on the command line apply over a line's own voice too.
    ASSERT_EQ(
        runYammle(folder.path, {"say", "--script", "script.json", "-o", "o.wav", "--syllable-rate",
                                "9", "--freq-to", "300", "--timings", "o.json"})
            .exitCode,
        0);
    // Index 2 is robot_03, the one line with its own voice, where the voice's values and the
    // command line's compete.
    const Json robot = Json::parse(readBytes(folder / "o.json"))["lines"][2];
    EXPECT_EQ(robot["syllablesPerSecond"], 9.0);
    EXPECT_EQ(robot["settings"]["freqToHz"], 300);
}

// A bad script, or a bad line in it, is refused naming the line, and nothing is written.
TEST(SayScriptTest, BadScriptsAreRefusedNamingTheLine) {
    // Each message is matched as a substring of the error output. Where the first row is good and
    // a later one bad, the case also shows that the whole script is checked before the first file
    // is written. The last case marks a boundary: a blank field is refused, while punctuation such
    // as "..." becomes silence.
    const std::pair<std::string, const char*> cases[] = {
        {"id,text\nok,Hi\n../up,Ho\n", "s.csv line 3 has the id \"../up\""},
        {"id,text\nok,Hi\nok,Ho\n", "s.csv line 3 has the id \"ok\" that an earlier line has"},
        {"id,text\na\x01,Hi\n", "s.csv line 2 has the id \"a\x01\""},
        {"id,words\nok,Hi\n", "s.csv line 1: the header row needs the columns id and text"},
        {"id,text\nok,\"Hi\n", "s.csv line 2: a quoted field is never closed"},
        {"id,text,voice\nok,Hi,nobody\n", "s.csv line 2 (id ok): no voice named \"nobody\""},
        {"id,text\nok,\"a {pitch=99} b\"\n", "s.csv line 2 (id ok): the tag {pitch=99} needs"},
        {"id,text\nok,\" \"\n", "s.csv line 2 (id ok) has nothing to speak"},
    };
    for (const auto& [script, message] : cases) {
        SCOPED_TRACE(message);
        // A new folder for each case, so the listing below holds the script and nothing left by
        // another case.
        const TemporaryFolder folder;
        writeBytes(folder / "s.csv", script);
        const RunResult run = runYammle(folder.path, {"say", "--script", "s.csv", "-o", "x.wav"});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"s.csv"});
    }
    // The extension is what gets refused here, since the content is a valid CSV header.
    const TemporaryFolder folder;
    writeBytes(folder / "s.txt", "id,text\n");
    const RunResult run = runYammle(folder.path, {"say", "--script", "s.txt", "-o", "x.wav"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--script must end in .csv or .json"), std::string::npos) << run.err;
}

// One line of text and what its timeline should show. Only a prefix of the characters is listed;
// the test compares the full sequence by joining it and matching it with the visible text.
struct RevealCase {
    const char* text;
    const char* visible;
    std::vector<std::string> characters; // the first ones revealed
    size_t longPauses;                   // that take time: not those at the line's end
};

// What the timeline reveals: visible characters only, a grapheme cluster at a time, each with
// its place in the visible text (code points and UTF-16) and in the text as written; markup is
// not spoken, abbreviations and decimals end no sentence.
TEST(SayScriptTest, TheTimelineRevealsWhatAReaderSees) {
    // Brackets that form no tag, as in "[ {", stay visible. Joined emoji, flags and skin tones
    // count as one character each. The abbreviation cases expect no long pause even where a
    // capital follows, as in "usw. Gut" and "etc. Oui", while "García. Sí" is a true sentence end
    // and expects one.
    const RevealCase cases[] = {
        {"[b]Hi[/b] {color=#f00}you{/color}!", "Hi you!", {"H", "i", " ", "y"}, 0},
        {"Wait{w=0.5}... [url=https://x.y]go[/url] [ {", "Wait... go [ {", {"W"}, 1},
        {"👨‍👩‍👧 and 🇩🇪🇫🇷, é̃ 👍🏽 각",
         "👨‍👩‍👧 and 🇩🇪🇫🇷, é̃ 👍🏽 각",
         {"👨‍👩‍👧", " ", "a", "n", "d", " ", "🇩🇪", "🇫🇷", ",", " ", "é̃", " ", "👍🏽",
          " ", "각"},
         0},
        {"Mr. Smith, e.g. Dr. Who, paid 3.50 or 10.5%.",
         "Mr. Smith, e.g. Dr. Who, paid 3.50 or 10.5%.",
         {"M"},
         0},
        {"Herr Dr. Müller kommt z.B. heute, usw. Gut",
         "Herr Dr. Müller kommt z.B. heute, usw. Gut",
         {"H"},
         0},
        {"M. et Mme. Dupont, etc. Oui", "M. et Mme. Dupont, etc. Oui", {"M"}, 0},
        {"El Sr. y la Sra. García. Sí", "El Sr. y la Sra. García. Sí", {"E"}, 1},
    };
    for (const RevealCase& reveal : cases) {
        SCOPED_TRACE(reveal.text);
        const TemporaryFolder folder;
        const RunResult run =
            runYammle(folder.path, {"say", reveal.text, "-o", "x.wav", "--timings", "x.json"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Json line = Json::parse(readBytes(folder / "x.json"))["lines"][0];
        EXPECT_EQ(line["text"], reveal.visible);
        EXPECT_EQ(line["sourceText"], reveal.text);
        const std::u16string visible = utf16(reveal.visible);
        const std::u16string source = utf16(reveal.text);
        std::vector<std::string> shown;
        std::string joined;
        for (const Json& character : line["characters"]) {
            const std::string text = character["text"];
            const std::u16string units = utf16(text);
            shown.push_back(text);
            joined += text;
            // Both indices are checked by cutting the character back out of the text. In the first
            // case the y of "you" is at 3 in the visible text but at 22 in the source, after [b],
            // [/b] and the color tag. Cutting units.size() units covers clusters longer than one
            // unit.
            EXPECT_EQ(visible.substr(character["utf16Index"].get<size_t>(), units.size()), units);
            EXPECT_EQ(source.substr(character["sourceUtf16Index"].get<size_t>(), units.size()),
                      units);
        }
        // Joining the characters proves that none is missing, repeated or out of order, which the
        // short prefix comparison below cannot show.
        EXPECT_EQ(joined, reveal.visible);
        // The minimum keeps resize from padding a short result with empty strings; too few
        // characters then fail as a plainly shorter list.
        shown.resize(std::min(shown.size(), reveal.characters.size()));
        EXPECT_EQ(shown, reveal.characters);
        for (const Json& unit : line["syllables"]) {
            const std::u16string text = utf16(unit["text"].get<std::string>());
            // firstUtf16 is inclusive and endUtf16 exclusive, so their difference is the length to
            // cut.
            EXPECT_EQ(
                visible.substr(unit["firstUtf16"].get<size_t>(),
                               unit["endUtf16"].get<size_t>() - unit["firstUtf16"].get<size_t>()),
                text);
        }
        // Pauses of zero length are left out of the count: the full stop closing the "Mr. Smith"
        // line ends a sentence, yet that case expects 0.
        EXPECT_EQ(std::count_if(line["pauses"].begin(), line["pauses"].end(),
                                [](const Json& pause) {
                                    return pause["kind"] == "longPause" && pause["length"] > 0;
                                }),
                  static_cast<std::ptrdiff_t>(reveal.longPauses));
    }
}

// A pause tag is silence exactly as long as asked, inserted into the line: the same line and
// seed without it has the same samples with that span left out.
TEST(SayScriptTest, APauseTagIsSilenceOfItsLength) {
    const TemporaryFolder folder;
    // The expected lengths show the units: w and the bracketed pause are in seconds (0.5 × 44100 =
    // 22050, 1.5 × 44100 = 66150), the braced pause in milliseconds (0.3 × 44100 = 13230). Zero is
    // allowed and adds nothing.
    const std::pair<const char*, size_t> tags[] = {{"Go {w=0.5}now, friend", 22050},
                                                   {"Go {pause=300}now, friend", 13230},
                                                   {"Go [pause=1.5]now, friend", 66150},
                                                   {"Go {p=0}now, friend", 0}};
    // The reference without a tag. Its seed and format must match those of the tagged runs, or the
    // sample-by-sample comparison would mean nothing.
    ASSERT_EQ(runYammle(folder.path, {"say", "Go now, friend", "--seed", "3", "--format", "float",
                                      "-o", "plain.wav"})
                  .exitCode,
              0);
    const std::vector<double> plain = readAudioFile(folder / "plain.wav").samples;
    for (const auto& [text, length] : tags) {
        SCOPED_TRACE(text);
        const RunResult run =
            runYammle(folder.path, {"say", text, "--seed", "3", "--format", "float", "-o", "x.wav",
                                    "--timings", "x.json"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::vector<double> tagged = readAudioFile(folder / "x.wav").samples;
        // Must stop the test on failure, because the iterator ranges below are computed from this
        // length.
        ASSERT_EQ(tagged.size(), plain.size() + length);
        const Json pauses = Json::parse(readBytes(folder / "x.json"))["lines"][0]["pauses"];
        const auto tag = std::find_if(pauses.begin(), pauses.end(),
                                      [](const Json& pause) { return pause["text"] == ""; });
        // Even the tag of length zero has to appear in the timeline, so this holds for all four
        // texts.
        ASSERT_NE(tag, pauses.end());
        const auto first = (*tag)["firstSample"].get<std::ptrdiff_t>();
        EXPECT_EQ((*tag)["length"], length);
        std::vector<double> without(tagged.begin(), tagged.begin() + first);
        EXPECT_TRUE(std::all_of(tagged.begin() + first,
                                tagged.begin() + first + static_cast<std::ptrdiff_t>(length),
                                [](double sample) { return sample == 0.0; }));
        without.insert(without.end(), tagged.begin() + first + static_cast<std::ptrdiff_t>(length),
                       tagged.end());
        // Compared exactly, with no tolerance: the speech after the pause must continue as if the
        // tag were absent, not merely sound alike.
        EXPECT_EQ(without, plain);
    }
}

// --markup none speaks brackets and what is in them; a plain lines file keeps its numbering
// and speaks a line of punctuation as silence.
TEST(SayScriptTest, MarkupNoneAndPlainLines) {
    const TemporaryFolder folder;
    ASSERT_EQ(runYammle(folder.path, {"say", "[b]Hi[/b]", "--markup", "none", "-o", "n.wav",
                                      "--timings", "n.json"})
                  .exitCode,
              0);
    // With tags read as markup the text would be "Hi", as the reveal cases show for the same tags.
    EXPECT_EQ(Json::parse(readBytes(folder / "n.json"))["lines"][0]["text"], "[b]Hi[/b]");
    writeBytes(folder / "lines.txt", "Hello.\n\n?\nBye.\n");
    const RunResult run = runYammle(folder.path, {"say", "--lines", "lines.txt", "-o", "l.wav"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("lines.txt line 3 has nothing to speak; written as silence of 500 ms"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(readAudioFile(folder / "l-2.wav").samples.size(), 22050U);
    EXPECT_TRUE(std::filesystem::exists(folder / "l-3.wav"));
    const RunResult bad = runYammle(folder.path, {"say", "x", "--markup", "html", "-o", "x.wav"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("--markup must be tags or none"), std::string::npos) << bad.err;
}

} // namespace

} // namespace yammle
