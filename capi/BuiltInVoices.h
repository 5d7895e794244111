// The voices that come with the program, built into the library as their voice-file texts.
#pragma once

#include <optional>
#include <string_view>

namespace yammle::capi {

// Their names, "default" first, ending with a null pointer.
const char* const* builtInVoiceNames();

// The voice file of a built-in voice; nothing for "default" and unknown names.
std::optional<std::string_view> builtInVoiceText(std::string_view name);

} // namespace yammle::capi
