// The chain that finishes a synthesised segment: gated effects, normalisation, envelope.
#include "synth/EffectChain.h"

#include "synth/Envelope.h"
#include "synth/Normalize.h"

namespace yammle {

namespace {
// The gate RandomRange(1, choices) opens when it gives 1: for 25 of the 101 draws with four
// choices, for 34 with three. The draw is made only when the effect is allowed.
bool gateOpens(int32_t effectOn, int32_t choices, RandomSource& random) {
    // The operand order matters: with the effect off, && stops before randomRange, so the random
    // source does not advance and later draws keep their values.
    return effectOn != 0 && randomRange(random, 1, choices) == 1;
}
} // namespace

// All gates and parameters come from one random source, so moving a block or adding a draw changes
// what every later effect receives.
EffectChainParameters drawEffectChain(const GeneratorSettings& settings, RandomSource& random) {
    EffectChainParameters parameters;
    if (gateOpens(settings.wobbleOn, 4, random)) {
        // The rate comes from the settings, so an open Wobble gate costs no draw beyond the gate
        // itself.
        parameters.wobble = WobbleParameters{settings.wobbleRate};
    }
    if (gateOpens(settings.chorusOn, 4, random)) {
        parameters.chorus = drawChorusParameters(random, settings.chorusAmount);
    }
    if (gateOpens(settings.metallicOn, 4, random)) {
        parameters.metallic = drawMetallicParameters(random);
    }
    if (gateOpens(settings.filterOn, 3, random)) {
        parameters.filter = drawFilterParameters(random);
    }
    if (gateOpens(settings.distortOn, 3, random)) {
        parameters.distort = drawDistortParameters(random);
    }
    parameters.envelopeWidth = settings.envelopeWidth;
    return parameters;
}

void addEffect(EffectChainParameters& chain, Effect effect, const GeneratorSettings& settings,
               RandomSource& random) {
    // The settings' on switches are not consulted here, so an effect they disallow can still be
    // added. The emptiness check in each case keeps parameters already drawn and leaves the random
    // source untouched.
    switch (effect) {
    case Effect::Wobble:
        if (!chain.wobble) {
            chain.wobble = WobbleParameters{settings.wobbleRate};
        }
        break;
    case Effect::Chorus:
        if (!chain.chorus) {
            chain.chorus = drawChorusParameters(random, settings.chorusAmount);
        }
        break;
    case Effect::Metallic:
        if (!chain.metallic) {
            chain.metallic = drawMetallicParameters(random);
        }
        break;
    case Effect::Filter:
        if (!chain.filter) {
            chain.filter = drawFilterParameters(random);
        }
        break;
    case Effect::Distort:
        if (!chain.distort) {
            chain.distort = drawDistortParameters(random);
        }
        break;
    case Effect::None:
        break;
    }
}

void applyChainUpToFilter(std::span<double> samples, const EffectChainParameters& parameters,
                          WaveTables& tables, MathPath path) {
    if (parameters.wobble) {
        applyWobble(samples, *parameters.wobble, tables, path);
    }
    if (parameters.chorus) {
        applyChorus(samples, *parameters.chorus, tables);
    }
    // Runs even when neither Wobble nor Chorus did, so Metallic gets a normalised segment either
    // way.
    normalizeSegment(samples);
    if (parameters.metallic) {
        applyMetallic(samples, *parameters.metallic);
    }
}

void applyChainAfterFilter(std::span<double> samples, const EffectChainParameters& parameters,
                           WaveTables& tables, MathPath path) {
    // The waveshaper is nonlinear, so its effect depends on the level the Filter leaves, with no
    // normalisation in between: at shape 1, 0.5 becomes 0.5·1.5/1.25 = 0.6, while 2 becomes 2·3/5
    // = 1.2.
    if (parameters.distort) {
        applyDistort(samples, *parameters.distort);
    }
    // The inner call finishes first: it multiplies the samples in place and returns their peak,
    // which spares normalizeSegment a second search. The envelope needs at least 3 samples.
    normalizeSegment(samples, applyEnvelope(samples, parameters.envelopeWidth, tables, path));
}

void applyEffectChain(std::span<double> samples, const EffectChainParameters& parameters,
                      WaveTables& tables, MathPath path, MathPath pathAfterFilter) {
    applyChainUpToFilter(samples, parameters, tables, path);
    if (parameters.filter) {
        applyFilter(samples, *parameters.filter);
    }
    applyChainAfterFilter(samples, parameters, tables, pathAfterFilter);
}

} // namespace yammle
