// Slow references for the chorus tests: positions decided by really formatting them as text
// and reading the pieces back, exactly as the rules are worded.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace yammle {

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

// Sample i mixed with the copy read at delay, its position formatted as text.
inline double mixedByText(std::span<const double> x, long long i, double delay, double wetLevel) {
    const double p = static_cast<double>(i) - delay;
    double delayed = 0;
    if (isWholeByText(p)) {
        const long long index = i - static_cast<long long>(std::floor(delay));
        delayed = x[index < 0 ? 0 : index];
    } else {
        delayed = readInterpolatedByText(x, p);
    }
    return (x[i] + wetLevel * delayed) / 2;
}

// The whole chorus, one formatted position per sample, with the delays from their whole-number
// formulas (exact for whole-number milliseconds and percents).
inline std::vector<double> chorusByText(std::span<const double> x, long long baseDelayMs,
                                        long long depthPercent, double rateHz, double wetPercent) {
    const long long minDelay = (441 * baseDelayMs + 5) / 10;
    const long long maxDelay = (441 * baseDelayMs * (100 + depthPercent) + 500) / 1000;
    // Ties of the centre go to the even neighbour.
    long long startIndex = (minDelay + maxDelay) / 2;
    if ((minDelay + maxDelay) % 2 != 0 && startIndex % 2 != 0) {
        ++startIndex;
    }
    const double twoPi = 8 * std::atan(1.0);
    std::vector<double> out(x.size());
    for (long long i = 0; i < static_cast<long long>(x.size()); ++i) {
        if (i < startIndex) {
            out[i] = x[i] / 2;
            continue;
        }
        const double t = static_cast<double>(i - startIndex);
        const double sweep = std::sin(twoPi * rateHz * t / 44100.0);
        const double delay = (static_cast<double>(minDelay) + static_cast<double>(maxDelay) +
                              sweep * static_cast<double>(maxDelay - minDelay)) /
                             2;
        out[i] = mixedByText(x, i, delay, wetPercent / 100);
    }
    return out;
}

} // namespace chorus_reference

} // namespace yammle
