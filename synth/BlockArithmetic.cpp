// Arithmetic over whole blocks of samples: the widest lanes the processor has, or plain loops.
#include "synth/BlockArithmetic.h"

#ifdef YAMMLE_HAVE_LANES
#include "synth/Lanes.h"
#endif

#include <algorithm>
#include <array>
#include <cmath>

namespace yammle {

namespace {

double largestMagnitudeOneByOne(std::span<const double> values) {
    // Four running maxima let neighbouring values be compared independently; the maximum is the
    // same in whatever order the values are taken.
    std::array<double, 4> largest{};
    size_t i = 0;
    for (; i + largest.size() <= values.size(); i += largest.size()) {
        for (size_t k = 0; k < largest.size(); ++k) {
            largest[k] = std::max(largest[k], std::abs(values[i + k]));
        }
    }
    for (; i < values.size(); ++i) {
        largest[0] = std::max(largest[0], std::abs(values[i]));
    }
    return std::max(std::max(largest[0], largest[1]), std::max(largest[2], largest[3]));
}

void divideOneByOne(std::span<double> values, double divisor) {
    for (double& value : values) {
        value = value / divisor;
    }
}

#ifdef YAMMLE_HAVE_LANES
struct Kernels {
    double (*largestMagnitude)(const double* values, size_t count) = nullptr;
    void (*divideAll)(double* values, size_t count, double divisor) = nullptr;
};

const Kernels& widestKernels() {
    static const Kernels kernels = []() -> Kernels {
        if (processorHasEightLanes()) {
            return {largestMagnitudeEightLanes, divideAllEightLanes};
        }
        if (processorHasFourLanes()) {
            return {largestMagnitudeFourLanes, divideAllFourLanes};
        }
        return {};
    }();
    return kernels;
}

// Divides through kernel where the divisor lies within the lanes' bounds, one by one elsewhere.
void divideThrough(void (*kernel)(double*, size_t, double), std::span<double> values,
                   double divisor) {
    const double magnitude = std::abs(divisor);
    if (magnitude >= SMALLEST_LANE_DIVISOR && magnitude <= LARGEST_LANE_DIVISOR) {
        kernel(values.data(), values.size(), divisor);
    } else {
        divideOneByOne(values, divisor);
    }
}
#endif

} // namespace

double largestMagnitude(std::span<const double> values) {
#ifdef YAMMLE_HAVE_LANES
    if (const auto kernel = widestKernels().largestMagnitude) {
        return kernel(values.data(), values.size());
    }
#endif
    return largestMagnitudeOneByOne(values);
}

void divideAll(std::span<double> values, double divisor) {
#ifdef YAMMLE_HAVE_LANES
    if (const auto kernel = widestKernels().divideAll) {
        divideThrough(kernel, values, divisor);
        return;
    }
#endif
    divideOneByOne(values, divisor);
}

bool fourLaneLargestMagnitude([[maybe_unused]] std::span<const double> values,
                              [[maybe_unused]] double& largest) {
#ifdef YAMMLE_HAVE_LANES
    if (processorHasFourLanes()) {
        largest = largestMagnitudeFourLanes(values.data(), values.size());
        return true;
    }
#endif
    return false;
}

bool fourLaneDivideAll([[maybe_unused]] std::span<double> values, [[maybe_unused]] double divisor) {
#ifdef YAMMLE_HAVE_LANES
    if (processorHasFourLanes()) {
        divideThrough(divideAllFourLanes, values, divisor);
        return true;
    }
#endif
    return false;
}

} // namespace yammle
