// The chain that finishes a synthesised segment: gated effects, normalisation, envelope.
#include "synth/EffectChain.h"

#include "synth/Chorus.h"
#include "synth/Distort.h"
#include "synth/Envelope.h"
#include "synth/Filter.h"
#include "synth/Metallic.h"
#include "synth/Normalize.h"
#include "synth/Wobble.h"

namespace yammle {

namespace {
// The gate RandomRange(1, choices) opens when it gives 1: for 25 of the 101 draws with four
// choices, for 34 with three. The draw is made only when the effect is allowed.
bool gateOpens(int32_t effectOn, int32_t choices, RandomSource& random) {
    return effectOn != 0 && randomRange(random, 1, choices) == 1;
}
} // namespace

AppliedEffects runEffectChain(std::span<double> samples, const GeneratorSettings& settings,
                              RandomSource& random) {
    AppliedEffects applied;
    if (gateOpens(settings.wobbleOn, 4, random)) {
        applyWobble(samples, settings.wobbleRate);
        applied.wobble = true;
    }
    if (gateOpens(settings.chorusOn, 4, random)) {
        // Drawn as rate, depth, delay; passed the other way round.
        const int32_t rateTenthsHz = randomRange(random, 5, settings.chorusAmount);
        const int32_t depthPercent = randomRange(random, 5, settings.chorusAmount);
        const int32_t baseDelayMs = randomRange(random, 5, settings.chorusAmount);
        applyChorus(samples, baseDelayMs, depthPercent, rateTenthsHz / 10.0, 100.0);
        applied.chorus = true;
    }
    normalizeSegment(samples);
    if (gateOpens(settings.metallicOn, 4, random)) {
        applyMetallic(samples, random);
        applied.metallic = true;
    }
    if (gateOpens(settings.filterOn, 3, random)) {
        applyFilter(samples, random);
        applied.filter = true;
    }
    if (gateOpens(settings.distortOn, 3, random)) {
        applyDistort(samples, random);
        applied.distort = true;
    }
    applyEnvelope(samples, settings.envelopeWidth);
    normalizeSegment(samples);
    return applied;
}

} // namespace yammle
