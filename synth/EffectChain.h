// The chain that finishes a synthesised segment: gated effects, normalisation, envelope.
#pragma once

#include "core/GeneratorSettings.h"
#include "core/RandomSource.h"
#include "synth/Chorus.h"
#include "synth/Distort.h"
#include "synth/Filter.h"
#include "synth/Metallic.h"
#include "synth/SegmentReport.h"
#include "synth/Wobble.h"

#include <cstdint>
#include <optional>
#include <span>

namespace yammle {

// The chain's effects, by name.
enum class Effect { None, Distort, Filter, Metallic, Chorus, Wobble };

// Everything the chain drew for one segment: the parameters of each effect that runs (empty
// for an effect that does not) and the envelope's width.
struct EffectChainParameters {
    std::optional<WobbleParameters> wobble;
    std::optional<ChorusParameters> chorus;
    std::optional<MetallicParameters> metallic;
    std::optional<FilterParameters> filter;
    std::optional<DistortParameters> distort;
    int32_t envelopeWidth = 35;

    bool operator==(const EffectChainParameters&) const = default;

    [[nodiscard]] AppliedEffects applied() const {
        return {distort.has_value(), filter.has_value(), metallic.has_value(), chorus.has_value(),
                wobble.has_value()};
    }
};

// Makes the chain's draws, in this order: the Wobble gate and the Chorus gate (1 in 4 each),
// the Chorus's own draws, the Metallic gate (1 in 4) and its draws, the Filter and Distort
// gates (1 in 3 each) and their draws. A gate is drawn only for an effect the settings allow,
// so a disallowed effect consumes no draw, and an effect's draws follow its open gate.
[[nodiscard]] EffectChainParameters drawEffectChain(const GeneratorSettings& settings,
                                                    RandomSource& random);

// Turns an effect on that the chain did not draw, drawing its parameters as its gate would have
// (the Wobble and the Chorus take the settings' rate and amount); an effect already on, or None,
// draws nothing. For a voice whose signature effect sounds on every syllable.
void addEffect(EffectChainParameters& chain, Effect effect, const GeneratorSettings& settings,
               RandomSource& random);

// Runs, in this order: Wobble, Chorus, normalisation, Metallic, Filter, Distort (each that was
// drawn), the envelope and a final normalisation. path says how the tremolo's sines are
// evaluated, pathAfterFilter how the envelope's exponentials are; tables keep the tremolo's gains,
// the chorus's sweeps and the envelope's gains for later segments.
void applyEffectChain(std::span<double> samples, const EffectChainParameters& parameters,
                      WaveTables& tables, MathPath path, MathPath pathAfterFilter);

// The chain in two parts around its Filter, so that a caller can filter several segments at once:
// Wobble, Chorus, normalisation and Metallic; then Distort, the envelope and normalisation.
void applyChainUpToFilter(std::span<double> samples, const EffectChainParameters& parameters,
                          WaveTables& tables, MathPath path);
void applyChainAfterFilter(std::span<double> samples, const EffectChainParameters& parameters,
                           WaveTables& tables, MathPath path);

} // namespace yammle
