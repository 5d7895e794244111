// Tests of the vector path against the scalar reference: the sines and exponentials themselves,
// on every vector target, the source wave, the tremolo and the envelope over every note,
// rate and width, and whole finished segments, whose samples may differ by at most 1e-12 while
// every draw and choice stays the same (and only by the envelope under a low-pass or resonant
// band-pass).
#include "synth/VectorMath.h"

#include "core/Constants.h"
#include "support/EveryVectorTarget.h"
#include "support/ReplayRandomSource.h"
#include "synth/Envelope.h"
#include "synth/Filter.h"
#include "synth/NoteTable.h"
#include "synth/SegmentSynthesizer.h"
#include "synth/SourceWave.h"
#include "synth/WaveTables.h"
#include "synth/Wobble.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

#define SKIP_WITHOUT_VECTOR_MATH()                                                                 \
    if (!vectorMathAvailable()) {                                                                  \
        GTEST_SKIP() << "this processor or build has no vector path";                              \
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

// The envelope's exponents: −x²/(2·variance) for x up to 5.1 and variances down to 0.3.
std::vector<double> expArguments() {
    std::vector<double> arguments;
    for (int32_t k = 0; k <= 400000; ++k) {
        arguments.push_back(-44.0 * k / 400000.0);
    }
    return arguments;
}

struct VectorFunction {
    const char* name;
    std::vector<double> (*arguments)();
    double (*reference)(double);
    void (*vector)(std::span<double>);
};

const VectorFunction VECTOR_FUNCTIONS[] = {
    {"sin", sineArguments, [](double x) { return std::sin(x); },
     [](std::span<double> values) { sinesInPlace(values, MathPath::Vector); }},
    {"exp", expArguments, [](double x) { return std::exp(x); },
     [](std::span<double> values) { expsInPlace(values, MathPath::Vector); }},
};

void expectSameBits(std::span<const double> actual, std::span<const double> expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        ASSERT_EQ(std::bit_cast<uint64_t>(actual[i]), std::bit_cast<uint64_t>(expected[i])) << i;
    }
}

TEST(VectorMathTest, WithinAnUlpOfTheLibraryWhereverABlockEnds) {
    SKIP_WITHOUT_VECTOR_MATH();
    for (const VectorFunction& function : VECTOR_FUNCTIONS) {
        SCOPED_TRACE(function.name);
        const std::vector<double> arguments = function.arguments();
        std::vector<double> results = arguments;
        function.vector(results);
        for (size_t i = 0; i < arguments.size(); ++i) {
            const double reference = function.reference(arguments[i]);
            ASSERT_LE(std::abs(results[i] - reference), std::abs(reference) * 0x1p-52 + 0x1p-1074)
                << function.name << "(" << arguments[i] << ")";
        }
        // Blocks of every length up to seventeen: the lanes a short block leaves empty change
        // nothing.
        for (size_t length = 1; length <= 17; ++length) {
            SCOPED_TRACE(length);
            std::vector<double> pieces(arguments.begin(), arguments.begin() + 1000);
            for (size_t start = 0; start < pieces.size(); start += length) {
                function.vector(std::span<double>(pieces).subspan(
                    start, std::min(length, pieces.size() - start)));
            }
            expectSameBits(pieces, std::span<const double>(results).first(pieces.size()));
        }
    }
}

// A seed must sound the same on every processor: every target, whatever its width (the
// baseline's one lane takes SLEEF's one-value form), gives the same bits.
TEST(VectorMathTest, EveryTargetGivesTheSameBits) {
    SKIP_WITHOUT_VECTOR_MATH();
    for (const VectorFunction& function : VECTOR_FUNCTIONS) {
        SCOPED_TRACE(function.name);
        std::vector<double> reference = function.arguments();
        function.vector(reference);
        onEveryVectorTarget([&] {
            std::vector<double> values = function.arguments();
            function.vector(values);
            expectSameBits(values, reference);
        });
    }
}

TEST(VectorMathTest, SourceWaveTremoloAndEnvelopeOfEveryNoteRateAndWidthStayWithinTheBound) {
    SKIP_WITHOUT_VECTOR_MATH();
    constexpr size_t LENGTH = 44101; // a second and one: whole cycles, wraps and a short block
    for (const double noteHz : NOTE_TABLE) {
        SCOPED_TRACE(noteHz);
        std::vector<double> scalar(LENGTH);
        std::vector<double> vector(LENGTH);
        fillSourceWave(scalar, noteHz / SAMPLE_RATE, MathPath::Scalar);
        fillSourceWave(vector, noteHz / SAMPLE_RATE, MathPath::Vector);
        EXPECT_EQ(vector[0], 0.0);
        EXPECT_LE(largestDifference(scalar, vector), 1e-14);
    }
    // A phase step of a quarter lands exactly on 1.0, which is used once before it wraps.
    for (const double step : {0.25, 0.5}) {
        std::vector<double> scalar(9);
        std::vector<double> vector(9);
        fillSourceWave(scalar, step, MathPath::Scalar);
        fillSourceWave(vector, step, MathPath::Vector);
        EXPECT_LE(largestDifference(scalar, vector), 1e-15) << step;
    }
    for (int32_t rate = 10; rate <= 80; ++rate) {
        SCOPED_TRACE(rate);
        std::vector<double> scalar(LENGTH, 1.0);
        std::vector<double> vector(LENGTH, 1.0);
        WaveTables tables;
        applyWobble(scalar, {rate}, tables, MathPath::Scalar);
        applyWobble(vector, {rate}, tables, MathPath::Vector);
        EXPECT_EQ(vector[0], 0.5);
        EXPECT_LE(largestDifference(scalar, vector), 1e-15);
    }
    for (int32_t width = 3; width <= 65; ++width) {
        SCOPED_TRACE(width);
        std::vector<double> scalar(LENGTH, 1.0);
        std::vector<double> vector(LENGTH, 1.0);
        WaveTables tables;
        applyEnvelope(scalar, width, tables, MathPath::Scalar);
        applyEnvelope(vector, width, tables, MathPath::Vector);
        EXPECT_LE(largestDifference(scalar, vector), 1e-15);
    }
}

// Segments of every note, every effect allowed and the widest chorus, on both paths from the
// same seed: the same draws in the same number, the same choices and formants, and samples
// within 1e-12 of the reference.
TEST(VectorMathTest, FinishedSegmentsOfEveryNoteMatchTheScalarPath) {
    SKIP_WITHOUT_VECTOR_MATH();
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
                                                             scalarRandom, MathPath::Scalar);
            const SegmentReport report = synthesizeSegment(n, settings, vectorFormants, vector,
                                                           vectorRandom, MathPath::Vector);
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

// A segment drawn on the scalar path and rendered with its envelope's exponentials on the vector
// path: what the vector path gives a segment whose filter magnifies the sines' differences.
std::vector<double> scalarUpToTheEnvelope(int32_t n, const GeneratorSettings& settings,
                                          std::vector<int32_t> draws) {
    ReplayRandomSource random(std::move(draws));
    DrawnSegment drawn = drawSegment(n, settings, random, MathPath::Scalar);
    drawn.pathAfterFilter = MathPath::Vector;
    std::vector<double> samples(static_cast<size_t>(n) + 1);
    WaveTables tables;
    const SegmentJob job{samples, &drawn};
    renderUpToFilter(std::span(&job, 1), tables, 1);
    applyFilter(samples, *drawn.chain.filter);
    finishAfterFilter(samples, drawn, tables);
    return samples;
}

// Some filters magnify the paths' last-bit differences: a resonant band-pass near the top
// cutoff took them past 1e-11 and a low-pass under a high note near 1e-12, so segments with
// those take the reference's sines up to the filter, to the bit; only the envelope after it, which
// nothing magnifies, is the vector path's. A gentle band-pass stays on the vector path throughout.
TEST(VectorMathTest, SegmentsWithAMagnifyingFilterTakeTheReferenceSinesUpToTheFilter) {
    SKIP_WITHOUT_VECTOR_MATH();
    GeneratorSettings settings;
    settings.filterOn = 1;
    struct Case {
        const char* name;
        std::vector<int32_t> draws; // note, change point, preset, filter gate, mode, cutoff, Q
        bool magnifying;
    };
    const Case cases[] = {
        {"band-pass at the top cutoff", {50, 50, 30, 0, 100, 100, 93}, true},
        {"band-pass at 6770 Hz, resonance 1", {20, 80, 70, 0, 100, 92, 100}, true},
        {"low-pass at 125 Hz under a 440 Hz note", {100, 10, 0, 0, 0, 0, 73}, true},
        {"low-pass at 350 Hz, resonance 0.01", {0, 90, 20, 0, 0, 100, 0}, true},
        {"band-pass at 3000 Hz, resonance 0.5", {60, 40, 50, 0, 100, 40, 49}, false},
    };
    constexpr int32_t N = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormantState formants;
        SegmentBuffer scalar;
        SegmentBuffer vector;
        ReplayRandomSource scalarRandom(c.draws);
        ReplayRandomSource vectorRandom(c.draws);
        const SegmentReport report =
            synthesizeSegment(N, settings, formants, scalar, scalarRandom, MathPath::Scalar);
        ASSERT_TRUE(report.effects.filter);
        (void)synthesizeSegment(N, settings, formants, vector, vectorRandom, MathPath::Vector);
        EXPECT_TRUE(vectorRandom.allDrawsUsed());
        const std::vector<double> expected = scalarUpToTheEnvelope(N, settings, c.draws);
        EXPECT_EQ(std::ranges::equal(vector.segment(), expected), c.magnifying);
        EXPECT_LE(largestDifference(vector.segment(), scalar.segment()), 1e-12);
    }
}

// Many seeds over the whole range of notes, settings and segment lengths, every effect allowed:
// the widest search for a segment whose effects magnify the paths' differences past the bound.
TEST(VectorMathTest, SegmentsOfManySeedsAndSettingsStayWithinTheBound) {
    SKIP_WITHOUT_VECTOR_MATH();
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        GeneratorSettings settings;
        settings.wobbleOn = settings.chorusOn = settings.metallicOn = 1;
        settings.filterOn = settings.distortOn = 1;
        settings.freqFromHz = 30;
        settings.freqToHz = 750;
        settings.chorusAmount = 10 + static_cast<int32_t>(seed % 81);
        settings.envelopeWidth = 3 + static_cast<int32_t>(seed % 63);
        settings.wobbleRate = 10 + static_cast<int32_t>(seed % 71);
        MersenneRandomSource scalarRandom(seed);
        MersenneRandomSource vectorRandom(seed);
        FormantState scalarFormants;
        FormantState vectorFormants;
        SegmentBuffer scalar;
        SegmentBuffer vector;
        for (uint32_t k = 0; k < 4; ++k) {
            const auto n = static_cast<int32_t>(500 + (seed * 7919 + k * 104729) % 40000);
            (void)synthesizeSegment(n, settings, scalarFormants, scalar, scalarRandom,
                                    MathPath::Scalar);
            (void)synthesizeSegment(n, settings, vectorFormants, vector, vectorRandom,
                                    MathPath::Vector);
            ASSERT_LE(largestDifference(vector.segment(), scalar.segment()), 1e-12) << "n " << n;
        }
    }
}

} // namespace

} // namespace yammle
