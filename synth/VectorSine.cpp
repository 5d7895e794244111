// Sines of whole blocks of values: SLEEF's deterministic AVX2 sine on processors with AVX2 and
// FMA, the C library's sine elsewhere; the path is chosen once per run.
#include "synth/VectorSine.h"

#ifdef YAMMLE_HAVE_AVX2_SINES
#include "synth/VectorSineAvx2.h"
#endif

#include <cmath>
#include <cstdlib>
#include <dlfcn.h>

namespace yammle {

namespace {

#ifdef YAMMLE_HAVE_AVX2_SINES
// SLEEF's four-lane AVX2 sine, looked up in the library loaded by the first question about the
// vector path: a run that computes no sine does not pay for loading SLEEF. Null when the
// processor lacks AVX2 or FMA or the library is missing.
void* sleefSineOfFour() {
    static void* const sine = []() -> void* {
        if (__builtin_cpu_supports("avx2") == 0 || __builtin_cpu_supports("fma") == 0) {
            return nullptr;
        }
        void* library = dlopen("libsleef.so.3", RTLD_NOW | RTLD_LOCAL);
        return library != nullptr ? dlsym(library, "Sleef_finz_sind4_u10avx2") : nullptr;
    }();
    return sine;
}
#endif

} // namespace

bool vectorSinesAvailable() {
#ifdef YAMMLE_HAVE_AVX2_SINES
    return sleefSineOfFour() != nullptr;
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
        sinesAvx2(values.data(), values.size(), sleefSineOfFour());
        return;
    }
#endif
    for (double& value : values) {
        value = std::sin(value);
    }
}

} // namespace yammle
