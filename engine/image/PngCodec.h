#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/image/Image.h"

namespace engine {

// Row filter written into every row of an encoded PNG. Default lets the library choose per row
// (best size, slowest); a fixed filter skips the search.
enum class PngFilter { Default, None, Sub, Up, Average, Paeth };

// Colour layout of an encoded file.
enum class PngLayout { Rgb, Rgba };

struct PngEncodeOptions {
    int zlibLevel = -1;  // 0..9; -1 keeps the library default
    PngFilter filter = PngFilter::Default;
    PngLayout layout = PngLayout::Rgb;

    // The library's defaults: smallest files.
    static PngEncodeOptions standard() { return {}; }
    // Zlib level 1 and the Up filter: several times faster, somewhat larger files.
    static PngEncodeOptions fast() { return {1, PngFilter::Up, PngLayout::Rgb}; }
};

// PNG encoding and decoding on libpng. Encoding writes 8-bit RGB (alpha dropped) unless the
// options ask for RGBA; decoding accepts every valid PNG (palette, grey, 16-bit, interlaced,
// tRNS) and yields straight RGBA8. Failures give an empty optional and one log line; nothing
// throws.
class PngCodec {
public:
    static std::optional<std::vector<uint8_t>> encode(const Image& image,
                                                      const PngEncodeOptions& options = {});
    // Packed RGB bytes, rows top first (width * height * 3 bytes).
    static std::optional<std::vector<uint8_t>> encodeRgb(int width, int height,
                                                         std::span<const uint8_t> rgb,
                                                         const PngEncodeOptions& options = {});
    // Encodes and writes through a temporary file renamed over `path`, so a reader never sees
    // half a picture and a failed write leaves an existing file untouched. The temporary is
    // created exclusively, under a unique name beside `path`. `error` (optional) gets the
    // reason of a failure.
    static bool writeFile(const Image& image, const std::filesystem::path& path,
                          const PngEncodeOptions& options = {}, std::string* error = nullptr);
    static bool writeBytes(std::span<const uint8_t> bytes, const std::filesystem::path& path,
                           std::string* error = nullptr);

    static std::optional<Image> decode(std::span<const uint8_t> bytes);
    static std::optional<Image> decodeFile(const std::filesystem::path& path);

    // Largest width or height accepted when decoding; bigger headers are rejected before any
    // pixel memory is taken.
    static constexpr uint32_t kMaxDimension = 16384;
};

}  // namespace engine
