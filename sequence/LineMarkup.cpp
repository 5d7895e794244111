// The tags in a line's text: our own pacing, pitch and emphasis tags and the pacing tags of game
// engines are taken as asked; every other tag is engine markup, neither spoken nor revealed.
#include "sequence/LineMarkup.h"

#include "sequence/LineSettings.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <tuple>

namespace yammle {

namespace {

// Splits a line into its visible characters and the pauses and styles that go with them, in one
// pass from left to right. At each bracket the reader tries to parse a tag: a failed parse leaves
// the bracket as text, while a parsed tag is taken out and changes the style in force, adds a
// pause or does nothing. Every visible character records the style of its moment. Opening tags
// stack the value they replace and closing tags pop it. The first bad value ends the pass.
struct Tag {
    size_t end = 0; // the position after its closing bracket
    char32_t bracket = U'{';
    bool closing = false;
    std::u32string name;
    std::optional<std::u32string> value; // after '='
};

// The first character must be a letter, so "{0}" and "[1]" stay in the text.
bool isNameCharacter(char32_t c, bool first) {
    const bool letter = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    return letter || (!first && ((c >= U'0' && c <= U'9') || c == U'_' || c == U'-'));
}

// The tag that starts at text[at], if one does.
std::optional<Tag> tagAt(std::u32string_view text, size_t at) {
    Tag tag;
    tag.bracket = text[at];
    const char32_t closer = tag.bracket == U'{' ? U'}' : U']';
    size_t k = at + 1;
    tag.closing = k < text.size() && text[k] == U'/';
    k += tag.closing ? 1 : 0;
    while (k < text.size() && isNameCharacter(text[k], tag.name.empty())) {
        tag.name.push_back(text[k++]);
    }
    if (tag.name.empty()) {
        return std::nullopt;
    }
    const size_t rest = k;
    // Another bracket or a line break before the closer means this is no tag: in "{w={x}" the
    // first brace and "w=" stay visible, and "{x}" is then tried on its own.
    while (k < text.size() && text[k] != closer && text[k] != U'{' && text[k] != U'}' &&
           text[k] != U'[' && text[k] != U']' && text[k] != U'\n' && text[k] != U'\r') {
        ++k;
    }
    if (k == text.size() || text[k] != closer) {
        return std::nullopt;
    }
    // "{w=1.5}" gets the value "1.5" and "{emph}" gets none. "{w 1}" gets an empty value, which
    // still makes it a pause in knownTag and then fails as a number.
    if (rest < k && text[rest] == U'=') {
        tag.value = std::u32string(text.substr(rest + 1, k - rest - 1));
    } else if (rest < k && !tag.closing) {
        tag.value = std::u32string(); // attributes of engine markup ("[img width=32]")
    }
    tag.end = k + 1;
    return tag;
}

std::optional<double> numberIn(std::u32string_view value) {
    std::string ascii;
    for (const char32_t c : value) {
        // Casting a wider code point to char would cut it down to some other character, so it is
        // refused first.
        if (c >= 0x80) {
            return std::nullopt;
        }
        ascii.push_back(static_cast<char>(c));
    }
    // from_chars takes a leading '-' but not a '+', so "+3" is read from its second character.
    const size_t first = ascii.starts_with('+') ? 1 : 0;
    double number = 0.0;
    const auto [end, error] =
        std::from_chars(ascii.data() + first, ascii.data() + ascii.size(), number);
    // The whole value must be consumed ("3x" fails), and "inf" and "nan", which from_chars
    // accepts, are turned away.
    if (error != std::errc() || end != ascii.data() + ascii.size() || first == ascii.size() ||
        !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

std::string shown(const Tag& tag, std::u32string_view text, size_t at) {
    return encodeUtf8(text.substr(at, tag.end - at));
}

// The tag names we read, by their bracket.
enum class Known { Pause, Rate, Speed, Cps, Pitch, Emph, Other };

Known knownTag(const Tag& tag) {
    const std::u32string& name = tag.name;
    if (tag.bracket == U'[') {
        return name == U"pause" ? Known::Pause : name == U"speed" ? Known::Speed : Known::Other;
    }
    // "{w}" and "{p}" without a value are dropped as engine markup, but "{pause}" without one is a
    // pause and is reported as a problem.
    if (name == U"pause" || ((name == U"w" || name == U"p") && tag.value)) {
        return Known::Pause;
    }
    return name == U"rate"    ? Known::Rate
           : name == U"cps"   ? Known::Cps
           : name == U"pitch" ? Known::Pitch
           : name == U"emph"  ? Known::Emph
                              : Known::Other;
}

// Reads the tags one after another, keeping the style in force and what each open tag hid.
class MarkupReader {
  public:
    explicit MarkupReader(std::u32string_view text) : text_(text) {}

    MarkedText read() {
        size_t at = 0;
        while (at < text_.size() && marked_.problem.empty()) {
            const char32_t c = text_[at];
            const bool bracket = c == U'{' || c == U'[';
            // A doubled bracket is tested before any tag, so "{{w=1}" shows "{w=1}". The index
            // kept is that of the first bracket, and the second has no entry.
            if (bracket && at + 1 < text_.size() && text_[at + 1] == c) {
                addVisible(at);
                at += 2;
                continue;
            }
            if (const std::optional<Tag> tag = bracket ? tagAt(text_, at) : std::nullopt) {
                take(*tag, at);
                at = tag->end;
                continue;
            }
            addVisible(at);
            ++at;
        }
        // This makes sourceIndex one longer than visible, so the end of the visible text maps to a
        // place as well.
        marked_.sourceIndex.push_back(text_.size());
        // The result is moved out, so a reader serves for one read only.
        return std::move(marked_);
    }

  private:
    // These three lists grow together: styles[k] and sourceIndex[k] belong to visible[k], and
    // splitLine looks styles up by that index.
    void addVisible(size_t at) {
        marked_.visible.push_back(text_[at]);
        marked_.sourceIndex.push_back(at);
        marked_.marks.styles.push_back(style_);
    }

    // The tag's value as a number in [low, high], or a problem that names the tag.
    std::optional<double> valueOf(const Tag& tag, size_t at, double low, double high,
                                  const std::string& what) {
        // A missing value and an unreadable one fail alike. Setting the problem also stops the
        // loop in read, so a second tag cannot overwrite the message.
        const std::optional<double> number = tag.value ? numberIn(*tag.value) : std::nullopt;
        if (number && *number >= low && *number <= high) {
            return number;
        }
        marked_.problem = "the tag " + shown(tag, text_, at) + " needs " + what;
        return std::nullopt;
    }

    void take(const Tag& tag, size_t at) {
        const Known known = knownTag(tag);
        if (tag.closing) {
            close(known);
            return;
        }
        switch (known) {
        case Known::Pause:
            takePause(tag, at);
            break;
        case Known::Rate:
            if (const auto rate = valueOf(tag, at, SYLLABLE_RATE_LOW, SYLLABLE_RATE_HIGH,
                                          "a syllable rate from 1 to 12")) {
                // The old rate is stacked only once the new one is known to be good, so every
                // entry belongs to a change that took place.
                rates_.push_back(style_.syllablesPerSecond);
                style_.syllablesPerSecond = *rate;
            }
            break;
        case Known::Speed:
            if (const auto factor =
                    valueOf(tag, at, TAG_SPEED_LOW, TAG_SPEED_HIGH, "a factor from 0.1 to 10")) {
                speeds_.push_back(style_.speed);
                // A nested speed replaces the outer one: "[speed=2][speed=3]" gives 3, not 6, and
                // "[/speed]" returns to 2.
                style_.speed = *factor;
            }
            break;
        case Known::Cps:
            takeCps(tag, at);
            break;
        case Known::Pitch:
            takePitch(tag, at);
            break;
        case Known::Emph:
            emphases_.push_back(style_.emphasised);
            style_.emphasised = true;
            break;
        case Known::Other:
            break;
        }
    }

    void takePause(const Tag& tag, size_t at) {
        // Only the brace form of "pause" counts in milliseconds. For "{w=0.5}" the scale is 1000,
        // so the upper limit is 10 and the stored pause 500.
        const bool milliseconds = tag.bracket == U'{' && tag.name == U"pause";
        const double scale = milliseconds ? 1.0 : 1000.0;
        if (const auto length = valueOf(tag, at, 0.0, TAG_PAUSE_MAX_MS / scale,
                                        milliseconds ? "a length from 0 to 10000 ms"
                                                     : "a length from 0 to 10 seconds")) {
            // The place is the count of visible characters so far, so in "Hi{w=1}!" the pause has
            // position 2, just before the "!".
            marked_.marks.pauses.push_back(
                {marked_.visible.size(), static_cast<int32_t>(std::lround(*length * scale))});
        }
    }

    void takePitch(const Tag& tag, size_t at) {
        const std::string what = "a whole number of semitones from -24 to +24";
        const auto semitones =
            valueOf(tag, at, -TAG_PITCH_MAX_SEMITONES, TAG_PITCH_MAX_SEMITONES, what);
        // The range check lets 1.5 through; it is refused here because the cast below would cut it
        // to 1.
        if (semitones && *semitones != std::round(*semitones)) {
            marked_.problem = "the tag " + shown(tag, text_, at) + " needs " + what;
        } else if (semitones) {
            pitches_.push_back(style_.pitchSemitones);
            // Nested pitches add up: "{pitch=+3}{pitch=-5}" gives -2, and the first "{/pitch}"
            // returns to 3.
            style_.pitchSemitones += static_cast<int32_t>(*semitones);
        }
    }

    // {cps=N}: N characters a second; {cps=*F}: the rate times F.
    void takeCps(const Tag& tag, size_t at) {
        const bool factor = tag.value && tag.value->starts_with(U'*');
        // The star is erased from a copy for parsing. A message still quotes the tag in full,
        // because shown cuts it from the text by its end.
        Tag number = tag;
        if (factor) {
            number.value->erase(0, 1);
        }
        const auto value =
            factor ? valueOf(number, at, TAG_SPEED_LOW, TAG_SPEED_HIGH, "a factor from 0.1 to 10")
                   : valueOf(number, at, TAG_CPS_LOW, TAG_CPS_HIGH,
                             "characters per second from 1 to 1000");
        if (!value) {
            return;
        }
        // "{/cps}" does not say which form opened it, so both fields are saved whichever one
        // changes.
        cpses_.push_back({style_.charactersPerSecond, style_.speed});
        if (factor) {
            style_.speed = *value;
        } else {
            style_.charactersPerSecond = *value;
        }
    }

    // A closing tag gives back what its opening tag hid; one that closes nothing is dropped.
    void close(Known known) {
        // Each kind has its own stack, so tags may overlap: in "{rate=3}{emph}{/rate}" the
        // emphasis goes on. The value is copied before the pop, which destroys it.
        const auto restore = [](auto& stack, auto& field) {
            if (!stack.empty()) {
                field = stack.back();
                stack.pop_back();
            }
        };
        switch (known) {
        case Known::Rate:
            restore(rates_, style_.syllablesPerSecond);
            break;
        case Known::Speed:
            restore(speeds_, style_.speed);
            break;
        case Known::Cps:
            if (!cpses_.empty()) {
                std::tie(style_.charactersPerSecond, style_.speed) = cpses_.back();
                cpses_.pop_back();
            }
            break;
        case Known::Pitch:
            restore(pitches_, style_.pitchSemitones);
            break;
        case Known::Emph:
            restore(emphases_, style_.emphasised);
            break;
        // A pause covers no range of text, so its closing tag has nothing to give back.
        case Known::Pause:
        case Known::Other:
            break;
        }
    }

    // Not owned: the text must outlive the reader.
    std::u32string_view text_;
    MarkedText marked_;
    UnitStyle style_;
    // An entry may be empty, which brings back the state where no rate was asked for.
    std::vector<std::optional<double>> rates_;
    std::vector<double> speeds_;
    std::vector<std::pair<std::optional<double>, double>> cpses_;
    std::vector<int32_t> pitches_;
    std::vector<bool> emphases_;
};

} // namespace

MarkedText readMarkup(std::u32string_view text, MarkupMode mode) {
    if (mode == MarkupMode::None) {
        MarkedText marked;
        marked.visible = text;
        // One step past the last character, to add the closing entry that tag reading adds too.
        // The marks stay empty, so splitLine leaves the units' default style.
        for (size_t k = 0; k <= text.size(); ++k) {
            marked.sourceIndex.push_back(k);
        }
        return marked;
    }
    return MarkupReader(text).read();
}

} // namespace yammle
