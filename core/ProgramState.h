// The program's single instances of its records and buffers, owned by the program entry.
#pragma once

#include "core/AppState.h"
#include "core/GeneratorSettings.h"

#include <vector>

namespace yammle {

// The whole sequence, mono at 44100 Hz. After a planning or a load it holds totalSamples
// samples and one trailing element that is never played but is saved with the rest.
using SequenceBuffer = std::vector<double>;

struct ProgramState {
    GeneratorSettings settings;
    AppState appState;
    SequenceBuffer sequenceBuffer = SequenceBuffer(1, 0.0);
};

} // namespace yammle
