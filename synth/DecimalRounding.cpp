// The text side of the decimal rounding: a value formatted with snprintf and read back.
#include "synth/DecimalRounding.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace yammle {

namespace {

// Large enough for any value the chorus meets, with room to spare (|value| < 2^63 takes at most 31
// characters).
constexpr size_t TEXT_CAPACITY = 64;

} // namespace

TenDecimalSplit splitAtTenDecimalsByText(double value) {
    char text[TEXT_CAPACITY];
    std::snprintf(text, sizeof text, "%.10f", value);
    char* point = std::strchr(text, '.');
    if (point == nullptr) {
        return {};
    }
    // strtoll stops at the point; then the last digit before it becomes the "0" of "0.ddd".
    const int64_t wholePart = std::strtoll(text, nullptr, 10);
    point[-1] = '0';
    return {wholePart, std::strtod(point - 1, nullptr)};
}

} // namespace yammle
