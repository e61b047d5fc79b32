// Decoding half of PngCodec: libpng reads from memory into straight RGBA8.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <new>

#include "engine/core/Log.h"
#include "engine/image/PngCodec.h"

namespace engine {
namespace {

// Largest picture decoded, in pixels (a 256 MiB buffer); guards against headers that ask for
// absurd sizes.
constexpr uint64_t kMaxPixels = 64ull * 1024 * 1024;

// Plain data only: the setjmp frame below must hold nothing with a destructor.
struct DecodeJob {
    const uint8_t* data = nullptr;
    size_t size = 0;
    // Read position in data. It never exceeds size, so the subtraction in onRead cannot wrap.
    size_t pos = 0;
    // Both vectors belong to decode(), outside the setjmp frame, so their memory is released
    // normally after a jump.
    std::vector<uint8_t>* pixels = nullptr;
    std::vector<png_bytep>* rows = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    char error[256] = {};
};

void onError(png_structp png, png_const_charp message) {
    auto* job = static_cast<DecodeJob*>(png_get_error_ptr(png));
    std::snprintf(job->error, sizeof job->error, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void onRead(png_structp png, png_bytep out, png_size_t length) {
    auto* job = static_cast<DecodeJob*>(png_get_io_ptr(png));
    // Compares with what is left instead of adding to pos, so a large length cannot overflow. With
    // 100 bytes, pos 90 and a request for 12, only 10 remain and decoding fails.
    if (job->size - job->pos < length) png_error(png, "truncated file");
    std::copy_n(job->data + job->pos, length, out);
    job->pos += length;
}

// Takes the pixel and row memory; returns false instead of throwing so no exception ever crosses
// libpng's C frames.
bool allocate(DecodeJob* job) noexcept {
    try {
        const size_t stride = static_cast<size_t>(job->width) * Image::kChannels;
        // One contiguous block holds all the pixels, and the row table points into it. The vector
        // must not be resized while libpng is using those pointers.
        job->pixels->assign(stride * job->height, 0);
        job->rows->resize(job->height);
        for (uint32_t y = 0; y < job->height; ++y)
            (*job->rows)[y] = job->pixels->data() + stride * y;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool runDecode(DecodeJob* job) {
    // The length test comes first because png_sig_cmp reads 8 bytes. It does not advance pos, so
    // libpng later reads the signature again from the start.
    if (job->size < 8 || png_sig_cmp(job->data, 0, 8) != 0) {
        std::snprintf(job->error, sizeof job->error, "not a PNG file");
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, job, onError, onWarning);
    if (!png) {
        std::snprintf(job->error, sizeof job->error, "cannot create the decoder");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(job->error, sizeof job->error, "cannot create the decoder");
        return false;
    }
    // Every png_error below, including those raised inside onRead, lands here through onError.
    // Both structures are freed, and the message is already in the job.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, job, onRead);
    // Has to precede png_read_info, which is where libpng checks the header against these limits.
    png_set_user_limits(png, PngCodec::kMaxDimension, PngCodec::kMaxDimension);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int depth = png_get_bit_depth(png, info);
    const int type = png_get_color_type(png, info);
    // The side limit alone is not enough: 16384 × 16384 is 268435456 pixels, four times the cap,
    // while 16384 × 4096 is exactly 67108864 and passes. The product is taken in 64 bits.
    if (static_cast<uint64_t>(width) * height > kMaxPixels) png_error(png, "image too large");

    // Normalise every layout to 8-bit RGBA.
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    // Transparency stored in a tRNS chunk becomes the alpha channel, so the opaque filler below
    // must be skipped for such files. A 1-bit grey image without tRNS is widened to 8 bits, spread
    // to RGB and given alpha 255.
    const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (hasTrns) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_scale_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(type & PNG_COLOR_MASK_ALPHA) && !hasTrns) png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Applies the requested transforms to info, so the row size checked next describes the
    // converted output and not the layout in the file.
    png_read_update_info(png, info);
    // Guards the buffer: allocate() makes rows of width × 4 bytes, and a wider row from libpng
    // would write past its end.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * Image::kChannels)
        png_error(png, "unexpected row layout");

    job->width = width;
    job->height = height;
    // allocate() has returned and unwound before the error is raised, so the jump skips none of
    // its cleanup.
    if (!allocate(job)) png_error(png, "out of memory");
    png_read_image(png, job->rows->data());
    // Reads on to the end chunk, so a file cut off after its pixel data still fails.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

std::optional<Image> PngCodec::decode(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    DecodeJob job;
    job.data = bytes.data();
    job.size = bytes.size();
    job.pixels = &pixels;
    job.rows = &rows;
    if (!runDecode(&job)) {
        Log::error("PNG decode failed: {}", job.error);
        return std::nullopt;
    }
    // The casts fit because each side is at most 16384. The buffer has exactly the size this
    // constructor demands, so it is moved in without a copy.
    return Image(static_cast<int>(job.width), static_cast<int>(job.height), std::move(pixels));
}

std::optional<Image> PngCodec::decodeFile(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        Log::error("PNG decode: cannot open {}", path.string());
        return std::nullopt;
    }
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                               std::istreambuf_iterator<char>());
    if (f.bad()) {
        Log::error("PNG decode: cannot read {}", path.string());
        return std::nullopt;
    }
    // An empty file arrives as zero bytes and is rejected by the signature test; decode() logs its
    // own failures.
    return decode(bytes);
}

}  // namespace engine
