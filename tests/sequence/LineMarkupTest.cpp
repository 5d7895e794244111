// The text of game lines: tags read or left as text, engine markup dropped with every visible
// character traced back, abbreviations and decimals that end no sentence, and the characters a
// reader sees.
#include "sequence/LineMarkup.h"

#include "sequence/GraphemeClusters.h"
#include "sequence/LineCheck.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace yammle {

namespace {

std::u32string decoded(std::string_view bytes) {
    return decodeUtf8(bytes).codePoints;
}

struct MarkupCase {
    const char* text;
    const char* visible;
    std::vector<size_t> pausesAt;
    std::vector<int32_t> pauseMs;
};

// Our tags and the engines' pacing tags pause where they stand; every other tag is dropped; a
// bracket that forms no tag stays, and doubled brackets are one.
TEST(LineMarkupTest, TagsAreTakenOutAndPausesKeepTheirPlace) {
    const MarkupCase cases[] = {
        {"Hi {pause=250}there", "Hi there", {3}, {250}},
        {"Hi{w=0.5} you{p=1.25}", "Hi you", {2, 6}, {500, 1250}},
        {"[pause=2]Go", "Go", {0}, {2000}},
        {"[b]Bold[/b] {color=#f00}red{/color} [url=https://x.y/z?a=1]link[/url]",
         "Bold red link",
         {},
         {}},
        {"{i}{w}wait{/i} [img width=32] end", "wait  end", {}, {}},
        {"a [ b { c ] d } [1] {} {=x}", "a [ b { c ] d } [1] {} {=x}", {}, {}},
        {"{{w=1}} and [[b]]", "{w=1}} and [b]]", {}, {}},
        {"open {b and [i", "open {b and [i", {}, {}},
    };
    for (const MarkupCase& markup : cases) {
        SCOPED_TRACE(markup.text);
        const std::u32string text = decoded(markup.text);
        const MarkedText marked = readMarkup(text, MarkupMode::Tags);
        EXPECT_EQ(marked.problem, "");
        EXPECT_EQ(encodeUtf8(marked.visible), markup.visible);
        std::vector<size_t> at;
        std::vector<int32_t> ms;
        for (const TagPause& pause : marked.marks.pauses) {
            at.push_back(pause.position);
            ms.push_back(pause.milliseconds);
        }
        EXPECT_EQ(at, markup.pausesAt);
        EXPECT_EQ(ms, markup.pauseMs);
        // Every visible character is the one at its place in the text.
        ASSERT_EQ(marked.sourceIndex.size(), marked.visible.size() + 1);
        for (size_t k = 0; k < marked.visible.size(); ++k) {
            EXPECT_EQ(text[marked.sourceIndex[k]], marked.visible[k]);
        }
        EXPECT_EQ(marked.sourceIndex.back(), text.size());
        EXPECT_EQ(readMarkup(text, MarkupMode::None).visible, text);
    }
}

// Each tag's style covers the characters up to its closing tag, nested tags give back what
// they hid, and a closing tag with nothing open is dropped.
TEST(LineMarkupTest, StylesCoverTheirCharacters) {
    const MarkedText marked =
        readMarkup(decoded("a{rate=8}b{pitch=+3}c{pitch=-5}d{/pitch}e{/pitch}{/rate}f{emph}g{/emph}"
                           "{cps=20}h{/cps}[speed=2]i{cps=*0.5}j{/cps}k{/emph}"),
                   MarkupMode::Tags);
    ASSERT_EQ(encodeUtf8(marked.visible), "abcdefghijk");
    const std::vector<UnitStyle>& styles = marked.marks.styles;
    const auto style = [&](char c) {
        return styles[marked.visible.find(static_cast<char32_t>(c))];
    };
    EXPECT_EQ(style('a'), UnitStyle{});
    EXPECT_EQ(style('b').syllablesPerSecond, 8.0);
    EXPECT_EQ(style('c').pitchSemitones, 3);
    EXPECT_EQ(style('d').pitchSemitones, -2);
    EXPECT_EQ(style('e').pitchSemitones, 3);
    EXPECT_EQ(style('f'), UnitStyle{});
    EXPECT_TRUE(style('g').emphasised);
    EXPECT_EQ(style('h').charactersPerSecond, 20.0);
    EXPECT_EQ(style('i').speed, 2.0);
    EXPECT_EQ(style('j').speed, 0.5);
    EXPECT_EQ(style('k').speed, 2.0);
    EXPECT_FALSE(style('k').emphasised);
}

// A tag value outside its range or no number at all is refused with the tag named.
TEST(LineMarkupTest, BadTagValuesAreNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {"a{pause=10001}", "the tag {pause=10001} needs a length from 0 to 10000 ms"},
        {"a{w=-1}", "the tag {w=-1} needs a length from 0 to 10 seconds"},
        {"a[pause=11]", "the tag [pause=11] needs a length from 0 to 10 seconds"},
        {"a{rate=13}b{/rate}", "the tag {rate=13} needs a syllable rate from 1 to 12"},
        {"a{rate}b", "the tag {rate} needs a syllable rate from 1 to 12"},
        {"a{pitch=25}", "the tag {pitch=25} needs a whole number of semitones from -24 to +24"},
        {"a{pitch=1.5}", "the tag {pitch=1.5} needs a whole number of semitones from -24 to +24"},
        {"a[speed=0]", "the tag [speed=0] needs a factor from 0.1 to 10"},
        {"a{cps=0}", "the tag {cps=0} needs characters per second from 1 to 1000"},
        {"a{cps=*x}", "the tag {cps=*x} needs a factor from 0.1 to 10"},
    };
    for (const auto& [text, problem] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(readMarkup(decoded(text), MarkupMode::Tags).problem, problem);
        EXPECT_EQ(readMarkup(decoded(text), MarkupMode::None).problem, "");
    }
}

// The pauses of a line, by kind and text, after it is checked.
std::string pausesOf(std::string_view line) {
    const CheckedLine checked = checkLine(line);
    std::string pauses;
    for (const LineUnit& unit : checked.units) {
        const char* kind = unit.tagPauseMs                          ? "tag"
                           : unit.kind == LineUnit::Kind::WordGap   ? "gap"
                           : unit.kind == LineUnit::Kind::Pause     ? "pause"
                           : unit.kind == LineUnit::Kind::LongPause ? "LONG"
                                                                    : nullptr;
        if (kind != nullptr) {
            pauses += std::string(pauses.empty() ? "" : " ") + kind;
        }
    }
    return pauses;
}

// Abbreviations of four languages and decimal numbers end no sentence: their full stops are
// word gaps at most, a decimal point or comma is no pause; a full stop after other words
// still ends the sentence.
TEST(LineMarkupTest, AbbreviationsAndDecimalsEndNoSentence) {
    const std::pair<const char*, const char*> cases[] = {
        {"Mr. Smith and Dr. Who.", "gap gap gap gap LONG"},
        {"Use e.g. this, i.e. that", "gap gap gap pause gap gap"},
        {"Es gibt z.B. Obst usw. hier", "gap gap gap gap gap gap"},
        {"Bonjour M. Dupont et Mme. Curie", "gap gap gap gap gap"},
        {"Hola Sr. y Sra. López, etc. Bien", "gap gap gap gap pause gap"},
        {"It costs 3.50 or 10,5%", "gap gap gap gap"},
        {"It ends. Then 3. Then", "gap LONG gap LONG"},
    };
    for (const auto& [line, pauses] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(pausesOf(line), pauses);
    }
}

// A line of punctuation alone is silence; one of whitespace and markup alone has nothing to
// speak; the tags' pauses are units of their own.
TEST(LineMarkupTest, SilentLinesAndTagPauses) {
    for (const char* silent : {"...", "?", "—", " ?! ", "{w=1}"}) {
        SCOPED_TRACE(silent);
        const CheckedLine line = checkLine(silent);
        EXPECT_EQ(line.problem, LineProblem::None);
        EXPECT_TRUE(line.silent);
    }
    EXPECT_EQ(checkLine(" [b] {/i} ").problem, LineProblem::NothingToSay);
    EXPECT_EQ(checkLine("{rate=99}").problem, LineProblem::BadTag);
    EXPECT_FALSE(checkLine("[b]Hi[/b]").silent);
    EXPECT_EQ(pausesOf("Wait{w=1}, now {p=0.2}go"), "tag pause gap tag");
}

// Where the characters a reader sees start, as code point indices.
std::vector<std::string> clustersOf(std::string_view text) {
    const std::u32string codePoints = decoded(text);
    const std::vector<size_t> bounds = graphemeClusterBounds(codePoints);
    std::vector<std::string> clusters;
    for (size_t c = 0; c + 1 < bounds.size(); ++c) {
        clusters.push_back(encodeUtf8(codePoints.substr(bounds[c], bounds[c + 1] - bounds[c])));
    }
    return clusters;
}

// Emoji families and flags, skin tones, variation selectors, combining marks, Hangul jamo
// and CR LF are one character each; other characters stand alone.
TEST(LineMarkupTest, GraphemeClustersAreWhatAReaderSees) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"a👨‍👩‍👧b", {"a", "👨‍👩‍👧", "b"}},
        {"🇩🇪🇫🇷🇮", {"🇩🇪", "🇫🇷", "🇮"}},
        {"👍🏽!", {"👍🏽", "!"}},
        {"❤️x", {"❤️", "x"}},
        {"e\u0301\u0323o", {"e\u0301\u0323", "o"}},
        {"\u1100\u1161\u11A8\uAC00\u11A8", {"\u1100\u1161\u11A8", "\uAC00\u11A8"}},
        {"a\r\nb\n\r", {"a", "\r\n", "b", "\n", "\r"}},
        {"\u200D👩", {"\u200D", "👩"}},
        {"🏳️‍🌈 ok", {"🏳️‍🌈", " ", "o", "k"}},
    };
    for (const auto& [text, clusters] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(clustersOf(text), clusters);
    }
}

} // namespace

} // namespace yammle
