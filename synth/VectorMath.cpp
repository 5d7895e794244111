// Sines and exponentials of whole blocks of values: SLEEF's deterministic vector functions on
// processors with AVX2 and FMA (eight lanes at a time with AVX-512), the C library's elsewhere;
// the path is chosen once per run.
#include "synth/VectorMath.h"

#ifdef YAMMLE_HAVE_VECTOR_MATH
#include "synth/Lanes.h"
#endif

#include <cmath>
#include <cstdlib>
#include <dlfcn.h>

namespace yammle {

namespace {

#ifdef YAMMLE_HAVE_VECTOR_MATH
// One width of SLEEF's deterministic sine and exp (at most 1 ulp from the true value, the same
// bits at every width and on every processor that runs them) with the loop that applies them.
struct LaneFunctions {
    void (*apply)(double* values, size_t count, void* function) = nullptr;
    void* sine = nullptr;
    void* exp = nullptr;

    [[nodiscard]] bool available() const {
        return apply != nullptr && sine != nullptr && exp != nullptr;
    }
};

// A function of the SLEEF library, which the first question about the vector path loads: a run
// that computes no sine does not pay for loading it. Null when the library is missing.
void* sleefFunction(const char* name) {
    static void* const library = dlopen("libsleef.so.3", RTLD_NOW | RTLD_LOCAL);
    return library != nullptr ? dlsym(library, name) : nullptr;
}

const LaneFunctions& fourLanes() {
    static const LaneFunctions four = [] {
        if (!processorHasFourLanes()) {
            return LaneFunctions{};
        }
        return LaneFunctions{applyFourLanes, sleefFunction("Sleef_finz_sind4_u10avx2"),
                             sleefFunction("Sleef_finz_expd4_u10avx2")};
    }();
    return four;
}

// Eight lanes where the processor has AVX-512F, else four.
const LaneFunctions& widestLanes() {
    static const LaneFunctions widest = [] {
        if (processorHasEightLanes() && fourLanes().available()) {
            const LaneFunctions eight{applyEightLanes, sleefFunction("Sleef_finz_sind8_u10avx512f"),
                                      sleefFunction("Sleef_finz_expd8_u10avx512f")};
            if (eight.available()) {
                return eight;
            }
        }
        return fourLanes();
    }();
    return widest;
}

// Applies lanes' sine or exp (function names which) to values; false when lanes are not
// available.
bool applyLanes(const LaneFunctions& lanes, void* LaneFunctions::*which, std::span<double> values) {
    if (!lanes.available()) {
        return false;
    }
    lanes.apply(values.data(), values.size(), lanes.*which);
    return true;
}
#endif

} // namespace

bool vectorMathAvailable() {
#ifdef YAMMLE_HAVE_VECTOR_MATH
    return widestLanes().available();
#else
    return false;
#endif
}

MathPath chosenMathPath() {
    static const MathPath path = [] {
        // YAMMLE_SCALAR_SINES is the variable's earlier name, from when only sines had a
        // vector path; scripts that set it keep their renders.
        const auto isSet = [](const char* name) {
            const char* value = std::getenv(name);
            return value != nullptr && *value != '\0';
        };
        const bool scalarForced = isSet("YAMMLE_SCALAR_MATH") || isSet("YAMMLE_SCALAR_SINES");
        return vectorMathAvailable() && !scalarForced ? MathPath::Vector : MathPath::Scalar;
    }();
    return path;
}

void vectorSinesInPlace(std::span<double> values) {
#ifdef YAMMLE_HAVE_VECTOR_MATH
    if (applyLanes(widestLanes(), &LaneFunctions::sine, values)) {
        return;
    }
#endif
    for (double& value : values) {
        value = std::sin(value);
    }
}

void vectorExpsInPlace(std::span<double> values) {
#ifdef YAMMLE_HAVE_VECTOR_MATH
    if (applyLanes(widestLanes(), &LaneFunctions::exp, values)) {
        return;
    }
#endif
    expsInPlace(values, MathPath::Scalar);
}

void expsInPlace(std::span<double> values, MathPath path) {
    if (path == MathPath::Vector) {
        vectorExpsInPlace(values);
        return;
    }
    for (double& value : values) {
        value = std::exp(value);
    }
}

bool fourLaneSinesInPlace([[maybe_unused]] std::span<double> values) {
#ifdef YAMMLE_HAVE_VECTOR_MATH
    return applyLanes(fourLanes(), &LaneFunctions::sine, values);
#else
    return false;
#endif
}

bool fourLaneExpsInPlace([[maybe_unused]] std::span<double> values) {
#ifdef YAMMLE_HAVE_VECTOR_MATH
    return applyLanes(fourLanes(), &LaneFunctions::exp, values);
#else
    return false;
#endif
}

} // namespace yammle
