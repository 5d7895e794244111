// The texts of the About box and the HelpWindow, with their lines joined by lone CRs.
#include "app/InfoTexts.h"

#include <algorithm>

namespace yammle {

// Holds the two texts as views of string literals, which last as long as the program, so nothing
// is copied until withLineFeeds builds a string. The compiler joins adjacent literals, so a shown
// line ends where a CR stands and not where the source line breaks. HelpWindow passes the help
// text through withLineFeeds before it fills its text area.
const std::string_view ABOUT_TEXT = "Yammle Tolvex v" YAMMLE_PROGRAM_VERSION "\r"
                                    "Dedicated To meeting your high\r"
                                    "quality yammle generation needs";

// Here a CR opens a line instead of closing it: a literal that begins with one starts a new line,
// and one without it continues the line before. A literal holding just a CR, followed by one that
// begins with a CR, leaves an empty line between two entries. The help area does not wrap, so long
// entries are broken by hand with further CRs. HelpAndVersion.cpp has a separate constant of the
// same name, local to that file.
const std::string_view HELP_TEXT =
    "\r*Press the 'speaking face' button to generate your yammle"
    "\r"
    "\r*Your generated yammle will repeat if you tick the Repeat checkbox and then press the "
    "'speaking face' button"
    "\r"
    "\r*Select File>Save to save your yammle sequence, and File>Open to load it back in"
    "\rNote: Once you load a file, the Repeat checkbox will be auto-ticked. If you leave it "
    "ticked and then press"
    "\rthe 'speaking face' button, the loaded file will play, otherwise a new yammle sequence "
    "will be generated"
    "\rAlso, please note that this file is not a standard audio file playable in a media player"
    "\r"
    "\r*Duration slider: adjusts the duration of yammle from a fraction of a second to a few "
    "seconds"
    "\r"
    "\r*Frq From And Frq To sliders: sets the pitch range of the generated yammle. All yammle "
    "segments will be of a note pitch"
    "\rrandomly selected from within this range"
    "\r"
    "\r*Num Of Sgmts: number of discrete voice segments in your yammle sequence"
    "\r"
    "\r*Min Sgmt Length: the minimum length of any voice segment in your yammle sequence"
    "\rNote: Yammle Tolvex uses a 'brute force' technique to satisfy the specified number of "
    "segments and minimum segment"
    "\rlength in the sequence duration. If Yammle Tolvex is unable to create a sequence fitting "
    "the criteria after a few seconds"
    "\rof calculation, it will automatically adjust the Duration slider to a level allowing a "
    "sequence to be generated. You have"
    "\ra good chance of your criteria being met if you do not push both the minimum segment "
    "length and number of segments"
    "\rsliders to near maximum for long duration sequences"
    "\r"
    "\r*Env: adjusts the bell-shaped level envelope imposed on each voice segment. The shape "
    "will vary from 'squished'"
    "\rto 'streteched out'. Useful for smoothing the transition between segments, or simply use "
    "as an effect"
    "\r"
    "\r*Effects on segments: If you tick an effect in this group, the effect will get randomly "
    "applied to segments in your sequence"
    "\r"
    "\r*Distort: randomly applies waveshaping distortion to segments, mildly emphasizing and "
    "overdriving the sound"
    "\r"
    "\r*Filter: randomly applies bandpass and low pass filters to segments"
    "\r"
    "\r*Metallic: randomly applies a multi-tap delay line with very short delay duration to "
    "segments"
    "\r"
    "\r*Chorus: randomly 'harmonizes' segments. The extent of harmonization can be adjusted with "
    "the slider. At extreme settings,"
    "\rthe chorus will transofrm to a 'warping effect' rather than a harmonization"
    "\r"
    "\r*Wobble: randomly applies tremolo to segments. The tremolo rate can be adjusted with the "
    "slider. At extreme settings,"
    "\rthe tremolo will sound more like a ring modulator effect"
    "\r";

// Works on its own copy, so the constants keep their CRs.
std::string withLineFeeds(std::string_view crJoinedText) {
    std::string text(crJoinedText);
    // The exchange is one for one and keeps the length: "a\rb" becomes "a\nb". A CR and LF pair
    // would turn into two line feeds, so the input must use lone CRs.
    std::replace(text.begin(), text.end(), '\r', '\n');
    return text;
}

} // namespace yammle
