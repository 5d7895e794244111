// Sines of whole blocks of values: SLEEF's deterministic AVX2 sine on processors with AVX2 and
// FMA, the C library's sine elsewhere; the path is chosen once per run.
#include "synth/VectorSine.h"

#ifdef YAMMLE_HAVE_AVX2_SINES
#include "synth/VectorSineAvx2.h"
#endif

#include <cmath>
#include <cstdlib>

namespace yammle {

bool vectorSinesAvailable() {
#ifdef YAMMLE_HAVE_AVX2_SINES
    static const bool available =
        __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("fma") != 0;
    return available;
#else
    return false;
#endif
}

SinePath chosenSinePath() {
    static const SinePath path = [] {
        const char* forced = std::getenv("YAMMLE_SCALAR_SINES");
        const bool scalarForced = forced != nullptr && *forced != '\0';
        return vectorSinesAvailable() && !scalarForced ? SinePath::Vector : SinePath::Scalar;
    }();
    return path;
}

void vectorSinesInPlace(std::span<double> values) {
#ifdef YAMMLE_HAVE_AVX2_SINES
    if (vectorSinesAvailable()) {
        sinesAvx2(values.data(), values.size());
        return;
    }
#endif
    for (double& value : values) {
        value = std::sin(value);
    }
}

} // namespace yammle
