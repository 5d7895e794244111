// Tests of the bell envelope and of peak normalisation.
#include "synth/Envelope.h"

#include "support/EveryVectorTarget.h"
#include "synth/BlockArithmetic.h"
#include "synth/Normalize.h"
#include "synth/WaveTables.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// L = 101: scale 0.1 and centre 50, so x runs from −5 to +5.1.
TEST(EnvelopeTest, EndsRelativeToCentreFollowTheWidth) {
    struct Case {
        int32_t envelopeWidth;
        double firstRatio;
        double lastRatio;
    };
    const Case cases[] = {
        {35, std::exp(-25.0 / 7.0), std::exp(-26.01 / 7.0)},   // about 0.02812 and 0.02434
        {65, std::exp(-25.0 / 13.0), std::exp(-26.01 / 13.0)}, // about 0.146 and 0.135
        {3, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.envelopeWidth);
        std::vector<double> samples(102, 1.0);
        WaveTables tables;
        applyEnvelope(samples, c.envelopeWidth, tables);
        const double centre = samples[50];
        EXPECT_DOUBLE_EQ(
            centre, 1.0 / (std::sqrt(c.envelopeWidth / 10.0) * std::sqrt(2 * std::numbers::pi)));
        EXPECT_NEAR(samples.front() / centre, c.firstRatio, 1e-12);
        EXPECT_NEAR(samples.back() / centre, c.lastRatio, 1e-12);
        if (c.envelopeWidth == 3) {
            EXPECT_LT(samples.front() / centre, 1e-18);
            EXPECT_LT(samples.back() / centre, 1e-18);
        }
    }
}

// The envelope as its formula reads, one sample at a time: the gain at sample i is
// h·exp(−x²/(2v)) with x = scale·|i − centre|, the exponential on the given path.
std::vector<double> envelopeByFormula(std::vector<double> samples, int32_t envelopeWidth,
                                      MathPath path) {
    const auto lastIndex = static_cast<int64_t>(samples.size()) - 1;
    const double scale = 10.0 / static_cast<double>(lastIndex - 1);
    const int64_t centre = (lastIndex - 1) / 2;
    const double variance = envelopeWidth / 10.0;
    const double height = 1.0 / (std::sqrt(variance) * 2.5066282746310002);
    for (int64_t i = 0; i <= lastIndex; ++i) {
        const double x = scale * static_cast<double>(std::abs(i - centre));
        double gain = -(x * x) / (2.0 * variance);
        expsInPlace(std::span<double>(&gain, 1), path);
        samples[static_cast<size_t>(i)] *= height * gain;
    }
    return samples;
}

// Sample by sample, the envelope taken in blocks with one exponential for two samples is the
// formula: lengths around the blocks' edges, odd and even spans, every width's extremes, both
// paths of the exponentials. Every case is enveloped four times: with gains computed for it at the
// first and the second request (which keeps them), with the same gains read back from the kept
// table (which every other case's gains share, so a case given another's gains shows), and with
// tables that keep nothing.
TEST(EnvelopeTest, EverySampleIsTheFormulasWhetherItsGainsAreComputedOrKept) {
    onEveryVectorTarget([&] {
        std::vector<MathPath> paths = {MathPath::Scalar};
        if (vectorMathAvailable()) {
            paths.push_back(MathPath::Vector);
        }
        WaveTables kept;
        WaveTables keepingNothing(0);
        for (const MathPath path : paths) {
            for (const size_t size : {3U, 4U, 5U, 511U, 512U, 513U, 514U, 1027U, 20001U}) {
                for (const int32_t width : {3, 35, 65}) {
                    SCOPED_TRACE(::testing::Message() << "size " << size << ", width " << width);
                    std::vector<double> wave(size);
                    for (size_t i = 0; i < size; ++i) {
                        wave[i] = std::sin(0.37 * static_cast<double>(i)) + 0.01;
                    }
                    const std::vector<double> expected = envelopeByFormula(wave, width, path);
                    for (WaveTables* tables : {&kept, &kept, &kept, &keepingNothing}) {
                        std::vector<double> samples = wave;
                        const double peak = applyEnvelope(samples, width, *tables, path);
                        ASSERT_EQ(samples, expected);
                        ASSERT_EQ(peak, largestMagnitude(samples));
                    }
                }
            }
        }
        EXPECT_GT(kept.heldValues(), 0U);
        EXPECT_EQ(keepingNothing.heldValues(), 0U);
    });
}

// The peak the envelope returns is the one the normalisation would find: NaNs passed over,
// infinities and negative samples counted, 0 for silence.
TEST(EnvelopeTest, ReturnsThePeakOfTheEnvelopedSamples) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        size_t at;
        double value;
    };
    for (const Case& c :
         {Case{"silence", 0, 0.0}, Case{"a negative peak", 40, -3.0}, Case{"a NaN", 50, nan},
          Case{"a NaN at the peak's place", 60, nan}, Case{"an infinity", 30, -infinity}}) {
        SCOPED_TRACE(c.what);
        std::vector<double> samples(101, c.value == 0.0 ? 0.0 : 0.5);
        samples[c.at] = c.value;
        WaveTables tables;
        const double peak = applyEnvelope(samples, 35, tables);
        EXPECT_EQ(peak, largestMagnitude(samples));
        EXPECT_FALSE(std::isnan(peak));
    }
}

TEST(EnvelopeTest, CentreRoundsDownForAnOddSpan) {
    // L = 100: the centre is 99 / 2 rounded down, sample 49, where the bell peaks
    // and about which it is symmetric.
    std::vector<double> samples(101, 1.0);
    WaveTables tables;
    applyEnvelope(samples, 35, tables);
    EXPECT_EQ(std::max_element(samples.begin(), samples.end()) - samples.begin(), 49);
    EXPECT_EQ(samples[48], samples[50]);
}

TEST(NormalizeTest, PeakBecomesExactlyOneAndSilenceStays) {
    std::vector<double> samples = {0.3, -2.5, 1.25, 0.0};
    normalizeSegment(samples);
    EXPECT_EQ(samples, (std::vector<double>{0.3 / 2.5, -1.0, 0.5, 0.0}));

    std::vector<double> silence(5, 0.0);
    normalizeSegment(silence);
    EXPECT_EQ(silence, std::vector<double>(5, 0.0));
}

} // namespace

} // namespace yammle
