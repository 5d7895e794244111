// Segment synthesis: one segment length in, one finished voice segment in the SegmentBuffer.
#include "synth/SegmentSynthesizer.h"

#include "synth/EffectChain.h"
#include "synth/NoteTable.h"
#include "synth/VoiceRendering.h"
#include "synth/VowelPreset.h"

#include <algorithm>
#include <array>

namespace yammle {

namespace {
std::span<double> sizeSegment(int32_t n, SegmentBuffer& segment) {
    segment.samples.resize(static_cast<size_t>(n) + 1);
    segment.segmentLastIndex = n;
    return segment.segment();
}

double drawNote(const GeneratorSettings& settings, RandomSource& random) {
    const int32_t noteIndex = randomRange(random, nearestNoteIndex(settings.freqFromHz),
                                          nearestNoteIndex(settings.freqToHz));
    return NOTE_TABLE.at(static_cast<size_t>(noteIndex));
}

// The paths' sines lie within an ulp of each other, and a finished segment keeps their
// differences within about 3e-13. Some filters magnify them: a low-pass removes most of the
// voice but not the differences (up to 8.5e-13 over 13,000 segments), and a band-pass with a
// feedback above this one resonates with them (up to 1.2e-10). Gentler band-passes stayed
// within 4e-13.
constexpr double LARGEST_BAND_PASS_FEEDBACK_ON_VECTOR_PATH = 4.0;

// The path a segment with this chain takes up to its filter: the scalar one where the filter
// would magnify the paths' differences towards 1e-12, the given one elsewhere. After the filter
// the envelope's exponentials differ by an ulp at most, and only the normalisation follows.
MathPath pathForChain(const EffectChainParameters& chain, MathPath path) {
    if (!chain.filter.has_value()) {
        return path;
    }
    const bool magnifying =
        chain.filter->mode == FilterMode::LowPass ||
        filterCoefficients(*chain.filter).feedback > LARGEST_BAND_PASS_FEEDBACK_ON_VECTOR_PATH;
    return magnifying ? MathPath::Scalar : path;
}

// The chain's draws, which follow the voice's and need no sample, then a spoken syllable's
// signature effect, and the path they allow.
void drawChain(DrawnSegment& drawn, const GeneratorSettings& settings, RandomSource& random,
               MathPath path, Effect signature = Effect::None) {
    drawn.chain = drawEffectChain(settings, random);
    addEffect(drawn.chain, signature, settings, random);
    drawn.path = pathForChain(drawn.chain, path);
    drawn.pathAfterFilter = path;
}
} // namespace

SegmentReport DrawnSegment::report() const {
    return {noteHz, formants.presetNumber, chain.applied()};
}

DrawnSegment drawSegment(int32_t n, const GeneratorSettings& settings, RandomSource& random,
                         MathPath path) {
    DrawnSegment drawn;
    drawn.n = n;
    drawn.noteHz = drawNote(settings, random);
    chooseVowelPreset(n, drawn.formants, random);
    drawChain(drawn, settings, random, path);
    return drawn;
}

void renderUpToFilter(std::span<const SegmentJob> jobs, WaveTables& tables, size_t groupSize) {
    // The voices a lane group at a time, so that their jobs fit in a fixed array.
    std::array<VoiceJob, MOST_LANES> voices;
    for (size_t start = 0; start < jobs.size(); start += voices.size()) {
        const std::span<const SegmentJob> part =
            jobs.subspan(start, std::min(voices.size(), jobs.size() - start));
        for (size_t k = 0; k < part.size(); ++k) {
            const DrawnSegment& drawn = *part[k].drawn;
            voices[k] = {part[k].samples, drawn.noteHz, &part[k].drawn->formants, drawn.path};
        }
        renderVoices(std::span(voices).first(part.size()), tables, groupSize);
    }
    for (const SegmentJob& job : jobs) {
        applyChainUpToFilter(job.samples, job.drawn->chain, tables, job.drawn->path);
    }
}

void finishAfterFilter(std::span<double> samples, const DrawnSegment& drawn, WaveTables& tables) {
    applyChainAfterFilter(samples, drawn.chain, tables, drawn.pathAfterFilter);
}

double synthesizeVoice(int32_t n, const GeneratorSettings& settings, FormantState& formants,
                       SegmentBuffer& segment, RandomSource& random, MathPath path) {
    const std::span<double> samples = sizeSegment(n, segment);
    const double noteHz = drawNote(settings, random);
    chooseVowelPreset(n, formants, random);
    renderVoice(samples, noteHz, formants, segment.tables, path);
    return noteHz;
}

DrawnSegment drawSpokenSegment(int32_t n, const SpokenChoice& choice,
                               const GeneratorSettings& settings, RandomSource& random,
                               MathPath path) {
    DrawnSegment drawn;
    drawn.n = n;
    drawn.noteHz = choice.noteHz;
    chooseChangePoint(n, choice.presetNumber, drawn.formants, random);
    drawChain(drawn, settings, random, path, choice.signature);
    return drawn;
}

namespace {
// Renders a drawn segment, its whole chain, into the segment buffer; formants end as the glide
// left them.
SegmentReport renderIntoBuffer(DrawnSegment& drawn, FormantState& formants,
                               SegmentBuffer& segment) {
    const std::span<double> samples = sizeSegment(drawn.n, segment);
    renderVoice(samples, drawn.noteHz, drawn.formants, segment.tables, drawn.path);
    applyEffectChain(samples, drawn.chain, segment.tables, drawn.path, drawn.pathAfterFilter);
    formants = drawn.formants;
    return drawn.report();
}
} // namespace

SegmentReport synthesizeSegment(int32_t n, const GeneratorSettings& settings,
                                FormantState& formants, SegmentBuffer& segment,
                                RandomSource& random, MathPath path) {
    DrawnSegment drawn = drawSegment(n, settings, random, path);
    return renderIntoBuffer(drawn, formants, segment);
}

SegmentReport synthesizeSpokenSegment(int32_t n, const SpokenChoice& choice,
                                      const GeneratorSettings& settings, FormantState& formants,
                                      SegmentBuffer& segment, RandomSource& random, MathPath path) {
    DrawnSegment drawn = drawSpokenSegment(n, choice, settings, random, path);
    return renderIntoBuffer(drawn, formants, segment);
}

} // namespace yammle
