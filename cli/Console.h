// The renderer's messages on stderr, and the progress line of a batch on a terminal.
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

namespace yammle {

class Console {
  public:
    // showProgress: stderr is a terminal, so a progress line may be redrawn in place.
    Console(std::ostream& err, bool showProgress);

    // One line of text, on a line of its own even while progress shows.
    void message(std::string_view text);

    // Redraws "done/total" in place; only on a terminal and for batches of more than one.
    void progress(int32_t done, int32_t total);

    // Ends the progress line so that whatever follows starts on a fresh line.
    void endProgress();

  private:
    std::ostream& err;
    bool showProgress;
    bool progressShown = false;
};

} // namespace yammle
