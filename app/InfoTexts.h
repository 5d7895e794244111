// The texts of the About box and the HelpWindow, with their lines joined by lone CRs.
#pragma once

#include <string>
#include <string_view>

namespace yammle {

// Three lines joined by single CRs, with no CR at the end.
extern const std::string_view ABOUT_TEXT;

// Every line is preceded by a CR and one more CR ends the text, so it opens with an empty
// line. 2482 characters, 40 of them CRs; no LF anywhere.
extern const std::string_view HELP_TEXT;

// The text with every lone CR turned into an LF, the line break the toolkit shows.
[[nodiscard]] std::string withLineFeeds(std::string_view crJoinedText);

} // namespace yammle
