// Decoding half of PngCodec: libpng reads from memory into straight RGBA8.
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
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
// Largest chunk the library may hold (a palette, transparency and the like are far smaller).
constexpr png_alloc_size_t kMaxChunkBytes = 1u << 20;

// Plain data only: the setjmp frame below must hold nothing with a destructor.
struct DecodeJob {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    std::vector<uint8_t>* pixels = nullptr;
    std::vector<png_bytep>* rows = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    // File offset from which reading means the rows are all unpacked and only more of the
    // stream follows (SIZE_MAX: none); honoured once the rows are being read.
    size_t pastRowsAt = SIZE_MAX;
    bool readingRows = false;
    bool pastRows = false;
    char error[256] = {};
};

uint32_t be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The bytes the header's rows unpack to (a filter byte and the packed pixels of every row of
// every pass); 0 when the header makes no sense (the decoder then says why).
uint64_t unpackedBytes(uint32_t width, uint32_t height, int depth, int colorType, bool interlaced) {
    int channels = 0;
    switch (colorType) {
        case 0:
        case 3:
            channels = 1;
            break;
        case 4:
            channels = 2;
            break;
        case 2:
            channels = 3;
            break;
        case 6:
            channels = 4;
            break;
        default:
            return 0;
    }
    const uint64_t bitsPerPixel = static_cast<uint64_t>(channels) * static_cast<uint64_t>(depth);
    auto rowsOf = [&](uint64_t w, uint64_t h) {
        return w == 0 || h == 0 ? 0 : h * (1 + (w * bitsPerPixel + 7) / 8);
    };
    if (!interlaced) return rowsOf(width, height);
    uint64_t total = 0;
    for (int pass = 0; pass < 7; ++pass)
        total += rowsOf(PNG_PASS_COLS(width, pass), PNG_PASS_ROWS(height, pass));
    return total;
}

// Where the image data stops mattering: unpacks the IDAT stream (into a small scratch buffer)
// only as far as the header's rows need and answers the file offset just past the compressed
// bytes that took (with a small margin for the inflater's look-ahead). SIZE_MAX when the stream
// ends first or cannot be read; the decoder then meets the fault itself.
size_t findPastRows(const uint8_t* data, size_t size) {
    if (size < 33 || be32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return SIZE_MAX;
    const uint64_t need =
        unpackedBytes(be32(data + 16), be32(data + 20), data[24], data[25], data[28] != 0);
    if (need == 0) return SIZE_MAX;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return SIZE_MAX;
    constexpr size_t kMargin = 64;
    size_t cut = SIZE_MAX, margin = kMargin;
    uint8_t scratch[16 * 1024];
    bool done = false;
    for (size_t at = 8; at + 12 <= size && cut == SIZE_MAX;) {
        const size_t length = be32(data + at);
        const bool idat = std::memcmp(data + at + 4, "IDAT", 4) == 0;
        if (length > size - at - 12) break;
        const size_t payload = at + 8;
        if (idat && done) {
            // The rows are unpacked: the margin runs on into this chunk's bytes.
            if (margin <= length) cut = payload + margin;
            margin -= std::min(margin, length);
        } else if (idat) {
            z.next_in = const_cast<Bytef*>(data + payload);
            z.avail_in = static_cast<uInt>(length);
            while (z.avail_in > 0 && !done) {
                const uint64_t left = need - z.total_out;
                z.next_out = scratch;
                z.avail_out = static_cast<uInt>(std::min<uint64_t>(sizeof scratch, left));
                const int rc = inflate(&z, Z_NO_FLUSH);
                if (rc != Z_OK && rc != Z_BUF_ERROR) {
                    inflateEnd(&z);
                    return SIZE_MAX;  // ended or damaged: nothing to cut
                }
                if (z.total_out >= need) done = true;
                if (rc == Z_BUF_ERROR && !done) break;
            }
            if (done) {
                const size_t used = length - z.avail_in;
                if (used + margin <= length)
                    cut = payload + used + margin;
                else
                    margin -= length - used;
            }
        } else if (done) {
            break;  // the image data is over: nothing beyond it is read anyway
        }
        at += 12 + length;
    }
    inflateEnd(&z);
    return cut;
}

void onError(png_structp png, png_const_charp message) {
    auto* job = static_cast<DecodeJob*>(png_get_error_ptr(png));
    std::snprintf(job->error, sizeof job->error, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void onRead(png_structp png, png_bytep out, png_size_t length) {
    auto* job = static_cast<DecodeJob*>(png_get_io_ptr(png));
    if (job->readingRows && job->pos >= job->pastRowsAt) {
        // Every row is in: what the library asks for now only goes on past them.
        job->pastRows = true;
        png_error(png, "image data goes on past its rows");
    }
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
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return job->pastRows;  // the rows were all read before the stream was cut off
    }
    png_set_read_fn(png, job, onRead);
    png_set_user_limits(png, PngCodec::kMaxDimension, PngCodec::kMaxDimension);
    // Packed side data (text, colour profiles) is not used here and could unpack to anything:
    // it is passed over unread, and any chunk the library keeps is capped.
    static constexpr png_byte kIgnored[] = {'i', 'C', 'C', 'P', 0,   'z', 'T', 'X', 't',
                                            0,   'i', 'T', 'X', 't', 0,   't', 'E', 'X',
                                            't', 0,   's', 'P', 'L', 'T', 0};
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kIgnored, 5);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int depth = png_get_bit_depth(png, info);
    const int type = png_get_color_type(png, info);
    if (static_cast<uint64_t>(width) * height > kMaxPixels) png_error(png, "image too large");

    // Normalise every layout to 8-bit RGBA.
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (hasTrns) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_scale_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(type & PNG_COLOR_MASK_ALPHA) && !hasTrns) png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * Image::kChannels)
        png_error(png, "unexpected row layout");

    job->width = width;
    job->height = height;
    if (!allocate(job)) png_error(png, "out of memory");
    // Only the rows the header asks for are unpacked: the library would otherwise inflate
    // every byte that follows them (a decompression bomb) just to check it, at the last row and
    // again in png_read_end, which is not called.
    job->pastRowsAt = findPastRows(job->data, job->size);
    job->readingRows = true;
    png_read_image(png, job->rows->data());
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
