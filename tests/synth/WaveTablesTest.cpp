// Tests of the wave tables: whatever order the requests come in, and whether a table is kept,
// grown or over the capacity, every value is the one a fresh computation gives, to the bit; so
// are whole segments synthesised one after another with the tables of those before.
#include "synth/WaveTables.h"

#include "core/Constants.h"
#include "synth/Chorus.h"
#include "synth/NoteTable.h"
#include "synth/SegmentSynthesizer.h"
#include "synth/SourceWave.h"
#include "synth/Wobble.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

std::vector<MathPath> pathsOfThisMachine() {
    if (vectorMathAvailable()) {
        return {MathPath::Scalar, MathPath::Vector};
    }
    return {MathPath::Scalar};
}

const char* nameOf(MathPath path) {
    return path == MathPath::Vector ? "vector path" : "scalar path";
}

// A varied signal to run the effects over.
std::vector<double> testSignal(size_t length) {
    std::vector<double> samples(length);
    for (size_t i = 0; i < length; ++i) {
        samples[i] =
            std::sin(0.013 * static_cast<double>(i)) * std::cos(0.0007 * static_cast<double>(i));
    }
    return samples;
}

struct Request {
    size_t noteIndex;
    size_t length;
};

// Lengths that grow a table, are served from it, and grow it again; notes that come back.
const Request REQUESTS[] = {
    {10, 300},  {10, 5000}, {27, 2000}, {10, 4999},  {10, 44101},
    {27, 2001}, {0, 1},     {10, 7},    {27, 30000}, {0, 20000},
};

// Capacities that keep every table, force later ones to be computed for the moment, and keep none.
const size_t CAPACITIES[] = {WaveTables::DEFAULT_CAPACITY_VALUES, 50000, 0};

// Calls check(tables, path, request) for every request in turn, with tables of every capacity
// kept over the requests, on every path of this machine.
template <typename Check> void forEveryRequest(Check check) {
    for (const MathPath path : pathsOfThisMachine()) {
        for (const size_t capacity : CAPACITIES) {
            SCOPED_TRACE(testing::Message() << nameOf(path) << ", capacity " << capacity);
            WaveTables tables(capacity);
            for (const Request& request : REQUESTS) {
                SCOPED_TRACE(testing::Message() << "note " << request.noteIndex << ", "
                                                << request.length << " samples");
                check(tables, path, request);
                if (testing::Test::HasFatalFailure()) {
                    return;
                }
                EXPECT_LE(tables.heldValues(), capacity);
            }
        }
    }
}

// A key's table is kept from its first request, an envelope's only from its second and within
// the envelopes' own capacity; either way every request gives the same values.
TEST(WaveTablesTest, EnvelopeGainsAreKeptFromTheSecondRequestOfTheirKeyWithinTheirCapacity) {
    const auto countUp = [](std::span<double> added, size_t firstIndex, double /*phase*/) {
        for (size_t i = 0; i < added.size(); ++i) {
            added[i] = static_cast<double>(firstIndex + i);
        }
        return 0.0;
    };
    const std::vector<double> expected = {0.0, 1.0, 2.0, 3.0, 4.0};
    const WaveKey envelope{WaveKind::EnvelopeGain, 35.0, MathPath::Scalar, 9};
    const WaveKey source{WaveKind::SourceWave, 0.01, MathPath::Scalar};
    WaveTables tables;
    struct Request {
        WaveKey key;
        bool kept;
        size_t heldAfter;
    };
    for (const Request& r : {Request{envelope, false, 0}, Request{envelope, true, 5},
                             Request{envelope, true, 5}, Request{source, true, 10}}) {
        const std::span<const double> values = tables.values(r.key, 5, countUp);
        EXPECT_TRUE(std::equal(values.begin(), values.end(), expected.begin(), expected.end()));
        EXPECT_EQ(tables.kept(values), r.kept);
        EXPECT_EQ(tables.heldValues(), r.heldAfter);
    }
    // A second envelope that would pass the envelopes' capacity is never kept, though the
    // tables as a whole have room for it.
    const size_t longCount = WaveTables::ENVELOPE_CAPACITY_VALUES;
    const WaveKey longEnvelope{WaveKind::EnvelopeGain, 35.0, MathPath::Scalar, 2 * longCount};
    for (int request = 0; request < 3; ++request) {
        const std::span<const double> values = tables.values(longEnvelope, longCount, countUp);
        EXPECT_EQ(values.back(), static_cast<double>(longCount - 1));
        EXPECT_FALSE(tables.kept(values));
        EXPECT_EQ(tables.heldValues(), 10U);
    }
}

TEST(WaveTablesTest, SourceWavesAreTheFreshComputationWhateverTheOrderOfRequests) {
    forEveryRequest([](WaveTables& tables, MathPath path, const Request& request) {
        const double step = NOTE_TABLE.at(request.noteIndex) / SAMPLE_RATE;
        std::vector<double> fresh(request.length);
        fillSourceWave(fresh, step, path);
        const std::span<const double> read = sourceWave(tables, step, request.length, path);
        ASSERT_TRUE(std::equal(read.begin(), read.end(), fresh.begin(), fresh.end()));
    });
}

// The tremolo's gains and the chorus's sweeps, kept over requests of many lengths, against the
// same effects with nothing kept.
TEST(WaveTablesTest, TremoloAndChorusReadingTablesEqualTheirFreshComputation) {
    forEveryRequest([](WaveTables& tables, MathPath path, const Request& request) {
        const std::vector<double> input = testSignal(request.length);
        const auto rate = static_cast<int32_t>(10 + request.noteIndex);
        std::vector<double> kept = input;
        std::vector<double> fresh = input;
        WaveTables none(0);
        applyWobble(kept, {rate}, tables, path);
        applyWobble(fresh, {rate}, none, path);
        ASSERT_EQ(kept, fresh);
        const ChorusParameters chorus{20, 50, 0.5 + 0.1 * static_cast<double>(rate % 3), 100};
        applyChorus(kept, chorus, tables);
        applyChorus(fresh, chorus, none);
        ASSERT_EQ(kept, fresh);
    });
}

// Segments one after another in one buffer, which reads the tables of the segments before,
// against each segment from a buffer that keeps none: a narrow note range and a low chorus
// amount make notes and rates come back, every effect is allowed, lengths rise and fall and come
// back (so that envelopes are read from kept tables too).
TEST(WaveTablesTest, SegmentsReadingTablesEqualSegmentsComputedAfresh) {
    GeneratorSettings settings;
    settings.wobbleOn = settings.chorusOn = settings.metallicOn = 1;
    settings.filterOn = settings.distortOn = 1;
    settings.freqFromHz = 100;
    settings.freqToHz = 140;
    settings.chorusAmount = 10;
    for (const MathPath path : pathsOfThisMachine()) {
        SCOPED_TRACE(nameOf(path));
        MersenneRandomSource keptRandom(7u);
        MersenneRandomSource freshRandom(7u);
        FormantState keptFormants;
        FormantState freshFormants;
        SegmentBuffer kept;
        for (int32_t k = 0; k < 40; ++k) {
            const int32_t n = 800 + (k % 13 * 7919) % 30000;
            SegmentBuffer fresh;
            fresh.tables = WaveTables(0);
            const SegmentReport expected =
                synthesizeSegment(n, settings, freshFormants, fresh, freshRandom, path);
            const SegmentReport report =
                synthesizeSegment(n, settings, keptFormants, kept, keptRandom, path);
            EXPECT_EQ(report.noteHz, expected.noteHz);
            EXPECT_EQ(report.effects, expected.effects);
            const std::span<const double> keptSamples = kept.segment();
            const std::span<const double> freshSamples = fresh.segment();
            ASSERT_TRUE(std::equal(keptSamples.begin(), keptSamples.end(), freshSamples.begin(),
                                   freshSamples.end()))
                << "segment " << k << ", n " << n;
        }
        EXPECT_GT(kept.tables.heldValues(), 0u);
    }
}

} // namespace

} // namespace yammle
