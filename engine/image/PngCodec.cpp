#include "engine/image/PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"

namespace engine {
namespace {

// Everything the encoder's setjmp frame touches is plain data prepared by the caller, so a
// longjmp out of libpng skips no destructor.
struct EncodeJob {
    int width = 0;
    int height = 0;
    int inputChannels = 3;  // 3 (RGB) or 4 (RGBA rows)
    // The pointers in this record are borrowed: encodeRows owns the row table and the output, and
    // they must outlive runEncode.
    const PngEncodeOptions* options = nullptr;
    png_bytep* rows = nullptr;
    std::vector<uint8_t>* out = nullptr;
    char error[256] = {};
};

// libpng requires that an error handler does not return. The message is copied into the job first,
// cut to 255 characters if longer, because the jump abandons the frames that raised it.
void onPngError(png_structp png, png_const_charp message) {
    auto* job = static_cast<EncodeJob*>(png_get_error_ptr(png));
    std::snprintf(job->error, sizeof job->error, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

// Installed so that warnings are dropped; with no handler, libpng would print them to stderr.
void onPngWarning(png_structp, png_const_charp) {}

void onPngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* job = static_cast<EncodeJob*>(png_get_io_ptr(png));
    bool ok = true;
    try {
        job->out->insert(job->out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    // Raised only after the catch block has ended, so the longjmp does not leave an active
    // exception handler, and the exception itself never travels through libpng's C frames.
    if (!ok) png_error(png, "out of memory");
}

// Nothing needs flushing for a vector, but a null callback would make libpng fall back on its own
// stdio flush.
void onPngFlush(png_structp) {}

int filterFlags(PngFilter f) {
    switch (f) {
        case PngFilter::None:
            return PNG_FILTER_NONE;
        case PngFilter::Sub:
            return PNG_FILTER_SUB;
        case PngFilter::Up:
            return PNG_FILTER_UP;
        case PngFilter::Average:
            return PNG_FILTER_AVG;
        case PngFilter::Paeth:
            return PNG_FILTER_PAETH;
        case PngFilter::Default:
            break;
    }
    // No libpng filter mask is negative, so -1 tells runEncode to leave the library's choice
    // alone.
    return -1;
}

bool runEncode(EncodeJob* job) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, job, onPngError, onPngWarning);
    if (!png) {
        std::snprintf(job->error, sizeof job->error, "cannot create the encoder");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(job->error, sizeof job->error, "cannot create the encoder");
        return false;
    }
    // setjmp returns 0 on the direct call and encoding goes on. After onPngError jumps, it returns
    // 1, and this branch frees both structures while job->error already holds the reason.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, job, onPngWrite, onPngFlush);
    const bool writeAlpha = job->options->layout == PngLayout::Rgba;
    png_set_IHDR(png, info, static_cast<png_uint_32>(job->width),
                 static_cast<png_uint_32>(job->height), 8,
                 writeAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A negative level leaves the library default, and a level above 9 is capped: 12 becomes 9.
    if (job->options->zlibLevel >= 0)
        png_set_compression_level(png, job->options->zlibLevel > 9 ? 9 : job->options->zlibLevel);
    if (const int flags = filterFlags(job->options->filter); flags >= 0)
        png_set_filter(png, PNG_FILTER_TYPE_BASE, flags);
    // The header must be written before the filler is set: libpng takes the file's colour type
    // from it, and write transforms then apply to the rows that follow.
    png_write_info(png, info);
    // RGBA rows into an RGB file: libpng drops the fourth byte of every pixel.
    if (job->inputChannels == 4 && !writeAlpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_write_image(png, job->rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::optional<std::vector<uint8_t>> encodeRows(int width, int height, int channels,
                                               const uint8_t* pixels,
                                               const PngEncodeOptions& options) {
    if (width <= 0 || height <= 0 || !pixels) {
        Log::error("PNG encode: empty image");
        return std::nullopt;
    }
    // Computed as size_t so that row offsets in tall images are not limited to int range.
    const size_t stride = static_cast<size_t>(width) * channels;
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(pixels + stride * y);
    std::vector<uint8_t> out;
    // A guess at the compressed size that saves regrowth; the vector still grows if the output is
    // larger. For 1080 × 1920 RGBA this reserves 8294400 / 4 + 1024 = 2074624 bytes.
    out.reserve(stride * height / 4 + 1024);
    EncodeJob job;
    job.width = width;
    job.height = height;
    job.inputChannels = channels;
    job.options = &options;
    job.rows = rows.data();
    job.out = &out;
    if (!runEncode(&job)) {
        Log::error("PNG encode failed: {}", job.error);
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::optional<std::vector<uint8_t>> PngCodec::encode(const Image& image,
                                                     const PngEncodeOptions& options) {
    return encodeRows(image.width(), image.height(), Image::kChannels, image.data(), options);
}

std::optional<std::vector<uint8_t>> PngCodec::encodeRgb(int width, int height,
                                                        std::span<const uint8_t> rgb,
                                                        const PngEncodeOptions& options) {
    // The exact size match matters because the row pointers are derived from width and height
    // alone. A 2 × 2 picture needs 12 bytes.
    if (width <= 0 || height <= 0 ||
        rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
        Log::error("PNG encode: {} bytes do not make a {}x{} RGB image", rgb.size(), width, height);
        return std::nullopt;
    }
    if (options.layout == PngLayout::Rgba) {
        // No alpha to write: widen to opaque RGBA.
        Image img = Image::fromRgb(width, height, rgb.data());
        return encode(img, options);
    }
    return encodeRows(width, height, 3, rgb.data(), options);
}

bool PngCodec::writeBytes(std::span<const uint8_t> bytes, const std::filesystem::path& path,
                          std::string* error) {
    // A picture replaces a picture: never a device, a folder or a FIFO that sits at `path`.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        Log::error("PNG write: {} is not a regular file", path.string());
        if (error) *error = "not a regular file";
        return false;
    }
    return FileSystem::writeFile(path, bytes, error);
}

bool PngCodec::writeFile(const Image& image, const std::filesystem::path& path,
                         const PngEncodeOptions& options, std::string* error) {
    auto bytes = encode(image, options);
    if (!bytes) {
        if (error) *error = "the picture could not be encoded";
        return false;
    }
    return writeBytes(*bytes, path, error);
}

}  // namespace engine
