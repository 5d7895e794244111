// Full stops and commas that end no sentence and make no pause: decimal points and the stops of
// abbreviations.
#include "sequence/SentenceStops.h"

#include <algorithm>
#include <iterator>

namespace yammle {

namespace {

// An abbreviation that languages share is listed under the first of them.
constexpr std::u32string_view ABBREVIATIONS[] = {
    // English
    U"Mr.", U"Mrs.", U"Ms.", U"Dr.", U"Prof.", U"St.", U"Jr.", U"Sr.", U"vs.", U"etc.", U"e.g.",
    U"i.e.", U"approx.", U"No.", U"Mt.", U"Capt.", U"Lt.", U"Sgt.",
    // German
    U"z.B.", U"usw.", U"bzw.", U"d.h.", U"u.a.", U"ca.", U"Nr.", U"Hr.", U"Fr.", U"evtl.", U"ggf.",
    U"inkl.", U"vgl.", U"z.T.",
    // French
    U"M.", U"Mme.", U"Mlle.", U"MM.", U"cf.", U"env.", U"p.ex.", U"c.-à-d.",
    // Spanish
    U"Sra.", U"Srta.", U"Dña.", U"Ud.", U"Uds.", U"p.ej.", U"pág.", U"núm.", U"aprox."};

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// Letters, full stops and the marks inside the abbreviations above.
bool isAbbreviationCharacter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'.' || c == U'-' ||
           (c >= 0xC0 && c <= 0x17F && c != 0xD7 && c != 0xF7);
}

char32_t upper(char32_t c) {
    return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
}

// The same word, the first letter's case aside.
bool sameAbbreviation(std::u32string_view word, std::u32string_view known) {
    return word.size() == known.size() && upper(word.front()) == upper(known.front()) &&
           word.substr(1) == known.substr(1);
}

} // namespace

bool isDecimalSeparator(std::u32string_view text, size_t at) {
    return (text[at] == U'.' || text[at] == U',') && at > 0 && at + 1 < text.size() &&
           isDigit(text[at - 1]) && isDigit(text[at + 1]);
}

bool isAbbreviationStop(std::u32string_view text, size_t at) {
    if (text[at] != U'.') {
        return false;
    }
    size_t first = at;
    while (first > 0 && isAbbreviationCharacter(text[first - 1])) {
        --first;
    }
    size_t end = at + 1;
    while (end < text.size() && isAbbreviationCharacter(text[end])) {
        ++end;
    }
    const std::u32string_view word = text.substr(first, end - first);
    return std::any_of(std::begin(ABBREVIATIONS), std::end(ABBREVIATIONS),
                       [&](std::u32string_view known) { return sameAbbreviation(word, known); });
}

} // namespace yammle
