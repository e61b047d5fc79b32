#pragma once
#include <string_view>

namespace engine {

// How deeply the arrays and objects of a JSON text nest, found by a flat scan (no recursion)
// before any parser or recursive walk sees the text. A deeply nested document is cheap to send
// and costs a recursive walk a stack frame per level, so everything that reads JSON from outside
// checks it first.
class JsonDepth {
public:
    // Deepest nesting accepted anywhere in the app.
    static constexpr int kMax = 512;

    // The deepest bracket nesting outside strings; the scan stops once it passes `stopAbove`.
    // Only a bound: whether the text is valid JSON is the parser's call.
    static int of(std::string_view text, int stopAbove = kMax);
    static bool within(std::string_view text, int maxDepth = kMax) {
        return of(text, maxDepth) <= maxDepth;
    }
};

}  // namespace engine
