// Where the Player sends the text of a PortAudio failure at the start of a playback.
#pragma once

#include <string_view>

namespace yammle {

// The window shows the text in a message box with an empty title; the command-line renderer
// prints it. Either way the program then ends: the Player does not go on after a report.
class AudioErrorHandler {
  public:
    virtual ~AudioErrorHandler() = default;
    virtual void reportAudioError(std::string_view errorText) = 0;
};

} // namespace yammle
