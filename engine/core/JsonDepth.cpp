/*
 * Measures bracket nesting in one pass with a counter and two string-state flags, so stack use
 * stays constant however deep the text is.
 */
#include "engine/core/JsonDepth.h"

namespace engine {

int JsonDepth::of(std::string_view text, int stopAbove) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            // The result is then stopAbove + 1, enough for within() to refuse: "[[[" with a limit
            // of 1 gives 2.
            if (deepest > stopAbove) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace engine
