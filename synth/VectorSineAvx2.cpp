// SLEEF's deterministic AVX2 sine (Sleef_finz_sind4_u10avx2: at most 1 ulp from the true sine,
// the same bits on every processor that runs it) over a block of doubles. This file alone is
// compiled for AVX2 and FMA, and holds nothing that other files share, so no AVX2 code can
// reach a processor without it; it is only called after the processor has been checked.
#include "synth/VectorSineAvx2.h"

#include <immintrin.h>
#include <sleef.h>

namespace yammle {

void sinesAvx2(double* values, size_t count, void* sineOfFour) {
    const auto sine = reinterpret_cast<decltype(&Sleef_finz_sind4_u10avx2)>(sineOfFour);
    constexpr size_t LANES = 4;
    size_t i = 0;
    for (; i + LANES <= count; i += LANES) {
        _mm256_storeu_pd(values + i, sine(_mm256_loadu_pd(values + i)));
    }
    if (i < count) {
        double rest[LANES] = {0.0, 0.0, 0.0, 0.0};
        for (size_t k = 0; i + k < count; ++k) {
            rest[k] = values[i + k];
        }
        _mm256_storeu_pd(rest, sine(_mm256_loadu_pd(rest)));
        for (size_t k = 0; i + k < count; ++k) {
            values[i + k] = rest[k];
        }
    }
}

} // namespace yammle
