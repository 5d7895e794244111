// Slow references for the chorus tests: positions decided by really formatting them as text
// and reading the pieces back, exactly as the rules are worded.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

namespace chorus_reference {

inline std::string formatFixed(double value, int decimals) {
    char text[128];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Whether the 8-decimal text ends in ".00000000".
inline bool isWholeByText(double position) {
    const std::string text = formatFixed(position, 8);
    return text.substr(text.find('.') + 1) == "00000000";
}

struct TextSplit {
    long long wholePart;
    double fraction;
};

// The 10-decimal text split at its point: the left as a signed integer, the right as 0.ddd.
inline TextSplit splitByText(double position) {
    const std::string text = formatFixed(position, 10);
    const size_t point = text.find('.');
    const std::string fraction = std::string("0").append(text, point);
    return {std::strtoll(text.substr(0, point).c_str(), nullptr, 10),
            std::strtod(fraction.c_str(), nullptr)};
}

inline double readInterpolatedByText(std::span<const double> x, double position) {
    const TextSplit split = splitByText(position);
    const long long n = split.wholePart < 0 ? 0 : split.wholePart;
    return x[n] * (1 - split.fraction) + x[n + 1] * split.fraction;
}

} // namespace chorus_reference
