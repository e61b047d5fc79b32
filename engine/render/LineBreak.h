#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Splits a text into lines no wider than a width, the way a reader of either script expects:
// Latin words stay whole and break at spaces; Japanese (kana, kanji, full-width signs) may
// break between any two characters, except that no line starts with closing marks, small kana,
// the long-vowel mark, "·" and the like, and none ends with an opening bracket. A word wider
// than the whole line is cut where it must. '\n' always breaks. Spaces at a break are dropped.
class LineBreak {
public:
    // Width in pixels of a piece of the text.
    using Measure = std::function<int(std::string_view)>;

    static std::vector<std::string> lines(std::string_view utf8, int maxWidth,
                                          const Measure& width);
    // The lines joined with '\n'.
    static std::string wrap(std::string_view utf8, int maxWidth, const Measure& width);

    // The rules on their own (code points).
    static bool mayNotStartLine(char32_t c);
    static bool mayNotEndLine(char32_t c);
    // Characters between which a line may break with no space (kana, kanji, full-width forms).
    static bool isIdeographic(char32_t c);
};

}  // namespace engine
