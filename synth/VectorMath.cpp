// Sines and exponentials of whole blocks of values: SLEEF's deterministic functions at the width
// of the chosen target (at most 1 ulp from the true value, the same bits at every width and on
// every processor), or the C library's.
// clang-format off
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "synth/VectorMath.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
// clang-format on
#include "synth/VectorMath.h"

#include "synth/PartialVectors-inl.h"

#include <cmath>
#include <hwy/highway.h>

#if defined(YAMMLE_HAVE_VECTOR_MATH) && !defined(YAMMLE_SLEEF_DECLARED)
#define YAMMLE_SLEEF_DECLARED
// SLEEF's deterministic functions, declared here because its header declares each width only
// when the whole file is compiled for its instructions.
#if HWY_ARCH_X86
#include <immintrin.h>
extern "C" {
__m512d Sleef_finz_sind8_u10avx512f(__m512d);
__m512d Sleef_finz_expd8_u10avx512f(__m512d);
__m256d Sleef_finz_sind4_u10avx2(__m256d);
__m256d Sleef_finz_expd4_u10avx2(__m256d);
}
#elif HWY_ARCH_ARM_A64
#include <arm_neon.h>
extern "C" {
float64x2_t Sleef_finz_sind2_u10advsimd(float64x2_t);
float64x2_t Sleef_finz_expd2_u10advsimd(float64x2_t);
}
#endif
extern "C" {
double Sleef_finz_sind1_u10purecfma(double);
double Sleef_finz_expd1_u10purecfma(double);
}
#endif

HWY_BEFORE_NAMESPACE();
namespace yammle::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#ifdef YAMMLE_HAVE_VECTOR_MATH
enum class Function { Sine, Exp };

// SLEEF's function at this target's width; targets without one take its one-value form a lane
// at a time.
template <Function function, class D> HWY_INLINE hn::Vec<D> sleef(D d, hn::Vec<D> values) {
#if HWY_TARGET == HWY_AVX3
    (void)d;
    return {function == Function::Sine ? Sleef_finz_sind8_u10avx512f(values.raw)
                                       : Sleef_finz_expd8_u10avx512f(values.raw)};
#elif HWY_TARGET == HWY_AVX2
    (void)d;
    return {function == Function::Sine ? Sleef_finz_sind4_u10avx2(values.raw)
                                       : Sleef_finz_expd4_u10avx2(values.raw)};
#elif HWY_TARGET == HWY_NEON
    (void)d;
    // NEON's vectors are made from their registers explicitly.
    return hn::Vec<D>(function == Function::Sine ? Sleef_finz_sind2_u10advsimd(values.raw)
                                                 : Sleef_finz_expd2_u10advsimd(values.raw));
#else
    alignas(64) double lanes[hn::MaxLanes(D())];
    hn::Store(values, d, lanes);
    for (double& value : lanes) {
        value = function == Function::Sine ? Sleef_finz_sind1_u10purecfma(value)
                                           : Sleef_finz_expd1_u10purecfma(value);
    }
    return hn::Load(d, lanes);
#endif
}

// values[i] = function(values[i]) for every value. The last values that do not fill a vector
// go through it too, the lanes past them reading 0, so a value's result does not depend on
// where a block ends.
template <Function function> void applyToAll(double* values, size_t count) {
    const hn::ScalableTag<double> d;
    constexpr size_t N = hn::MaxLanes(d);
    for (size_t i = 0; i < count; i += N) {
        storeFirst(d, sleef<function>(d, loadFirst(d, values + i, count - i)), values + i,
                   count - i);
    }
}

void Sines(double* values, size_t count) {
    applyToAll<Function::Sine>(values, count);
}

void Exps(double* values, size_t count) {
    applyToAll<Function::Exp>(values, count);
}
#endif

} // namespace yammle::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "core/VectorDispatch.h"
#include "core/VectorTargets.h"

#include <cstdlib>

namespace yammle {

#ifdef YAMMLE_HAVE_VECTOR_MATH
YAMMLE_EXPORT(Sines);
YAMMLE_EXPORT(Exps);
#endif

bool vectorMathAvailable() {
#ifdef YAMMLE_HAVE_VECTOR_MATH
    return processorHasFusedMultiplyAdd();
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

void sinesInPlace(std::span<double> values, MathPath path) {
#ifdef YAMMLE_HAVE_VECTOR_MATH
    if (path == MathPath::Vector && vectorMathAvailable()) {
        YAMMLE_DISPATCH(Sines)(values.data(), values.size());
        return;
    }
#endif
    for (double& value : values) {
        value = std::sin(value);
    }
}

void expsInPlace(std::span<double> values, MathPath path) {
#ifdef YAMMLE_HAVE_VECTOR_MATH
    if (path == MathPath::Vector && vectorMathAvailable()) {
        YAMMLE_DISPATCH(Exps)(values.data(), values.size());
        return;
    }
#endif
    for (double& value : values) {
        value = std::exp(value);
    }
}

} // namespace yammle
#endif
