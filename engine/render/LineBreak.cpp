#include "engine/render/LineBreak.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace engine {

namespace {

struct Glyph {
    char32_t c;
    size_t begin, end;  // byte range in the text
};

// Decodes UTF-8 leniently: a byte that does not start a well-formed sequence stands for itself,
// so every byte of the text belongs to exactly one glyph and nothing is lost.
std::vector<Glyph> decode(std::string_view s) {
    std::vector<Glyph> out;
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t len = b < 0x80           ? 1
                     : (b >> 5) == 0x6  ? 2
                     : (b >> 4) == 0xE  ? 3
                     : (b >> 3) == 0x1E ? 4
                                        : 1;
        if (i + len > s.size()) len = 1;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (size_t k = 1; k < len; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80) {
                len = 1;
                c = b;
                break;
            }
            c = (c << 6) | (cb & 0x3F);
        }
        out.push_back({c, i, i + len});
        i += len;
    }
    return out;
}

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

}  // namespace

bool LineBreak::mayNotStartLine(char32_t c) {
    static constexpr std::u32string_view kNoStart =
        U"、。，．,.・：；:;？！?!ー―‐〜～…‥々〻ゝゞヽヾ"
        U"」』）〕］｝〉》】〙〗｣)]}>"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
        U"゛゜%％·•";
    return kNoStart.find(c) != std::u32string_view::npos;
}

bool LineBreak::mayNotEndLine(char32_t c) {
    static constexpr std::u32string_view kNoEnd = U"「『（〔［｛〈《【〘〖｢([{<";
    return kNoEnd.find(c) != std::u32string_view::npos;
}

bool LineBreak::isIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF)     // CJK radicals, kana, CJK symbols, ideographs
           || (c >= 0xF900 && c <= 0xFAFF)  // compatibility ideographs
           || (c >= 0xFF00 && c <= 0xFFEF)  // full- and half-width forms
           || (c >= 0x20000 && c <= 0x3FFFF);
}

std::vector<std::string> LineBreak::lines(std::string_view utf8, int maxWidth,
                                          const Measure& width) {
    std::vector<std::string> out;
    size_t paraStart = 0;
    while (true) {
        const size_t nl = utf8.find('\n', paraStart);
        const std::string_view para = utf8.substr(
            paraStart, nl == std::string_view::npos ? std::string_view::npos : nl - paraStart);
        const std::vector<Glyph> g = decode(para);
        const size_t n = g.size();
        // allowed[i]: a line may break before glyph i (i in 1..n-1).
        auto allowed = [&](size_t i) {
            if (i == 0 || i >= n) return false;
            const char32_t prev = g[i - 1].c, next = g[i].c;
            if (isSpace(next)) return false;  // break after the spaces, not before them
            if (mayNotStartLine(next)) return false;
            // Look back over spaces for the last visible glyph before the break.
            size_t j = i;
            while (j > 0 && isSpace(g[j - 1].c)) --j;
            if (j == 0) return false;
            if (mayNotEndLine(g[j - 1].c)) return false;
            if (isSpace(prev)) return true;
            return isIdeographic(prev) || isIdeographic(next);
        };
        auto text = [&](size_t a, size_t b) {  // glyphs [a, b) without trailing spaces
            while (b > a && isSpace(g[b - 1].c)) --b;
            return a < b ? para.substr(g[a].begin, g[b - 1].end - g[a].begin) : std::string_view{};
        };
        size_t start = 0;
        while (maxWidth > 0 && start < n) {
            if (width(text(start, n)) <= maxWidth) break;
            size_t best = 0;  // the last allowed break that still fits
            for (size_t i = start + 1; i < n; ++i) {
                if (!allowed(i)) continue;
                if (width(text(start, i)) <= maxWidth)
                    best = i;
                else
                    break;
            }
            if (best == 0) {
                // Nothing fits up to a break: cut the glyphs that fit (at least one), keeping
                // the rules where the cut can still move back.
                size_t cut = start + 1;
                while (cut < n && width(text(start, cut + 1)) <= maxWidth) ++cut;
                size_t kept = cut;
                while (kept > start + 1 &&
                       (mayNotStartLine(g[kept].c) || mayNotEndLine(g[kept - 1].c)))
                    --kept;
                best = cut < n ? kept : n;
                if (best >= n) break;
            }
            out.emplace_back(text(start, best));
            start = best;
            while (start < n && isSpace(g[start].c)) ++start;
        }
        if (start < n || n == 0) out.emplace_back(text(start, n));
        if (nl == std::string_view::npos) break;
        paraStart = nl + 1;
    }
    return out;
}

std::string LineBreak::wrap(std::string_view utf8, int maxWidth, const Measure& width) {
    std::string out;
    const auto ls = lines(utf8, maxWidth, width);
    for (size_t i = 0; i < ls.size(); ++i) {
        if (i) out += '\n';
        out += ls[i];
    }
    return out;
}

}  // namespace engine
