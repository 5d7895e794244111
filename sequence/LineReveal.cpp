// When each character of a spoken line appears, for a typewriter.
#include "sequence/LineReveal.h"

#include "sequence/GraphemeClusters.h"

namespace yammle {

// Gives each code point a sample within its unit, then keeps only the sample of each cluster's
// first code point. Code points outside every unit stay at 0.
std::vector<RevealedCharacter> revealCharacters(const std::vector<SpokenUnit>& units,
                                                std::u32string_view text) {
    std::vector<int32_t> reveal(text.size(), 0);
    for (const SpokenUnit& spoken : units) {
        const size_t first = spoken.unit.firstChar;
        const size_t count = spoken.unit.endChar - first;
        for (size_t k = 0; k < count; ++k) {
            // Three code points over 1000 samples fall at 0, 333 and 666. The product is 64-bit so
            // that long units cannot overflow, and a unit without characters never reaches the
            // division.
            reveal[first + k] =
                spoken.firstSample + static_cast<int32_t>(static_cast<int64_t>(k) * spoken.length /
                                                          static_cast<int64_t>(count));
        }
    }
    const std::vector<size_t> bounds = graphemeClusterBounds(text);
    std::vector<RevealedCharacter> characters;
    for (size_t c = 0; c + 1 < bounds.size(); ++c) {
        characters.push_back({bounds[c], bounds[c + 1], reveal[bounds[c]]});
    }
    return characters;
}

} // namespace yammle
