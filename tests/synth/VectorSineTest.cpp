// Tests of the vector sine path against the scalar reference: the sines themselves, the source
// wave and the tremolo over every note and rate, and whole finished segments, whose samples
// may differ by at most 1e-12 while every draw and choice stays the same.
#include "synth/VectorSine.h"

#include "core/Constants.h"
#include "support/ReplayRandomSource.h"
#include "synth/NoteTable.h"
#include "synth/SegmentSynthesizer.h"
#include "synth/SourceWave.h"
#include "synth/Wobble.h"

#include <bit>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

#define SKIP_WITHOUT_VECTOR_SINES()                                                                \
    if (!vectorSinesAvailable()) {                                                                 \
        GTEST_SKIP() << "this processor or build has no vector sine";                              \
    }

double largestDifference(std::span<const double> a, std::span<const double> b) {
    double largest = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        largest = std::max(largest, std::abs(a[i] - b[i]));
    }
    return largest;
}

// Every argument the source wave and the tremolo give the sine: the warp's 0 to 0.5 and the
// radians of 0 to 1 cycle, densely, with the ends themselves.
std::vector<double> sineArguments() {
    std::vector<double> arguments;
    for (int32_t k = 0; k <= 400000; ++k) {
        arguments.push_back(0.5 * k / 400000.0);
        arguments.push_back(TWO_PI * k / 400000.0);
    }
    return arguments;
}

TEST(VectorSineTest, WithinAnUlpOfTheLibrarySineWhereverABlockEnds) {
    SKIP_WITHOUT_VECTOR_SINES();
    const std::vector<double> arguments = sineArguments();
    std::vector<double> sines = arguments;
    vectorSinesInPlace(sines);
    for (size_t i = 0; i < arguments.size(); ++i) {
        const double reference = std::sin(arguments[i]);
        ASSERT_LE(std::abs(sines[i] - reference), std::abs(reference) * 0x1p-52 + 0x1p-1074)
            << "sin(" << arguments[i] << ")";
    }
    // Blocks of every length up to nine: the lanes a short block leaves empty change nothing.
    for (size_t length = 1; length <= 9; ++length) {
        SCOPED_TRACE(length);
        std::vector<double> pieces(arguments.begin(), arguments.begin() + 1000);
        for (size_t start = 0; start < pieces.size(); start += length) {
            vectorSinesInPlace(
                std::span<double>(pieces).subspan(start, std::min(length, pieces.size() - start)));
        }
        for (size_t i = 0; i < pieces.size(); ++i) {
            ASSERT_EQ(std::bit_cast<uint64_t>(pieces[i]), std::bit_cast<uint64_t>(sines[i])) << i;
        }
    }
}

TEST(VectorSineTest, SourceWaveOfEveryNoteAndTremoloOfEveryRateStayWithinTheBound) {
    SKIP_WITHOUT_VECTOR_SINES();
    constexpr size_t LENGTH = 44101; // a second and one: whole cycles, wraps and a short block
    for (const double noteHz : NOTE_TABLE) {
        SCOPED_TRACE(noteHz);
        std::vector<double> scalar(LENGTH);
        std::vector<double> vector(LENGTH);
        fillSourceWave(scalar, noteHz / SAMPLE_RATE, SinePath::Scalar);
        fillSourceWave(vector, noteHz / SAMPLE_RATE, SinePath::Vector);
        EXPECT_EQ(vector[0], 0.0);
        EXPECT_LE(largestDifference(scalar, vector), 1e-14);
    }
    // A phase step of a quarter lands exactly on 1.0, which is used once before it wraps.
    for (const double step : {0.25, 0.5}) {
        std::vector<double> scalar(9);
        std::vector<double> vector(9);
        fillSourceWave(scalar, step, SinePath::Scalar);
        fillSourceWave(vector, step, SinePath::Vector);
        EXPECT_LE(largestDifference(scalar, vector), 1e-15) << step;
    }
    for (int32_t rate = 10; rate <= 80; ++rate) {
        SCOPED_TRACE(rate);
        std::vector<double> scalar(LENGTH, 1.0);
        std::vector<double> vector(LENGTH, 1.0);
        applyWobble(scalar, {rate}, SinePath::Scalar);
        applyWobble(vector, {rate}, SinePath::Vector);
        EXPECT_EQ(vector[0], 0.5);
        EXPECT_LE(largestDifference(scalar, vector), 1e-15);
    }
}

// Segments of every note, every effect allowed and the widest chorus, on both paths from the
// same seed: the same draws in the same number, the same choices and formants, and samples
// within 1e-12 of the reference.
TEST(VectorSineTest, FinishedSegmentsOfEveryNoteMatchTheScalarPath) {
    SKIP_WITHOUT_VECTOR_SINES();
    GeneratorSettings settings;
    settings.wobbleOn = settings.chorusOn = settings.metallicOn = 1;
    settings.filterOn = settings.distortOn = 1;
    settings.chorusAmount = 90;
    uint32_t seed = 1;
    for (const double noteHz : NOTE_TABLE) {
        SCOPED_TRACE(noteHz);
        settings.freqFromHz = settings.freqToHz = static_cast<int32_t>(std::round(noteHz));
        settings.wobbleRate = 10 + static_cast<int32_t>(seed * 7 % 71);
        MersenneRandomSource scalarSource(seed);
        MersenneRandomSource vectorSource(seed);
        ++seed;
        CountingRandomSource scalarRandom(scalarSource);
        CountingRandomSource vectorRandom(vectorSource);
        FormantState scalarFormants;
        FormantState vectorFormants;
        SegmentBuffer scalar;
        SegmentBuffer vector;
        for (int32_t k = 0; k < 6; ++k) {
            const int32_t n = 3000 + k * 7919;
            const SegmentReport expected = synthesizeSegment(n, settings, scalarFormants, scalar,
                                                             scalarRandom, SinePath::Scalar);
            const SegmentReport report = synthesizeSegment(n, settings, vectorFormants, vector,
                                                           vectorRandom, SinePath::Vector);
            ASSERT_EQ(vectorRandom.drawsMade(), scalarRandom.drawsMade());
            EXPECT_EQ(report.noteHz, expected.noteHz);
            EXPECT_EQ(report.presetNumber, expected.presetNumber);
            EXPECT_EQ(report.effects, expected.effects);
            EXPECT_EQ(vectorFormants.f1Hz, scalarFormants.f1Hz);
            EXPECT_EQ(vectorFormants.changePoint, scalarFormants.changePoint);
            ASSERT_EQ(vector.samples.size(), scalar.samples.size());
            EXPECT_LE(largestDifference(vector.segment(), scalar.segment()), 1e-12) << "n " << n;
        }
    }
}

} // namespace

} // namespace yammle
