// What the C library's opaque handles hold.
#pragma once

#include "capi/RenderedSound.h"
#include "file/VoiceFile.h"

#include <cstdint>

struct yammle_voice {
    yammle::Voice voice;
};

struct yammle_line {
    yammle::capi::RenderedSound sound;
    uint32_t seed = 0;
};

struct yammle_babble {
    yammle::capi::RenderedSound sound;
};
