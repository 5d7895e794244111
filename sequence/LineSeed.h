// The seed a line is spoken with when none is given: the same text and voice always sound the
// same, and a change of either gives another babble.
#pragma once

#include "core/GeneratorSettings.h"
#include "sequence/SpokenLine.h"

#include <cstdint>
#include <string_view>

namespace yammle {

// A stable hash of the text's bytes and of every setting that changes how the line sounds.
[[nodiscard]] uint32_t lineSeed(std::string_view text, const GeneratorSettings& settings,
                                const LineSettings& line);

} // namespace yammle
