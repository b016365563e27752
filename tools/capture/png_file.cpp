// PNG files of frames: encoded in memory, so that every failed write to the file is seen.
#include "tools/capture/capture.h"

#include "platform/printable_text.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

std::string writeError(const std::string& path) {
    return "cannot write " + printableText(path) + ": " + std::strerror(errno ? errno : EIO);
}

std::string frameFileName(const std::string& folder, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "/%06d.png", frame);
    return folder + name;
}

// Frames are written fast rather than small: one deflate pass at level 1 with run-length
// matching over rows filtered by their left neighbour, a small part of the time of libpng's
// defaults for files about an eighth larger (docs/capture.md has the figures).
struct PngSink {
    std::vector<std::uint8_t>* bytes;
};

static void appendToSink(png_structp png, png_bytep data, png_size_t size) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        sink->bytes->insert(sink->bytes->end(), data, data + size);
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    // Raised outside the handler: libpng leaves by longjmp, which must not cross a catch.
    if (!stored)
        png_error(png, "out of memory");
}

static void flushNothing(png_structp) {}

// libpng reports errors by longjmp: nothing in this frame has a destructor to skip.
static bool encodeRgbPngInto(std::vector<std::uint8_t>& bytes, const std::uint8_t* rgba,
                             unsigned width, unsigned height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    PngSink sink = {&bytes};
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &sink, appendToSink, flushNothing);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_buffer_size(png, 1 << 20);
    png_write_info(png, info);
    // The frames are opaque: the fourth byte of each pixel is dropped, not stored.
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (unsigned row = 0; row < height; ++row)
        png_write_row(png, const_cast<png_bytep>(rgba + rowBytes * row));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::vector<std::uint8_t> encodePng(const std::uint8_t* rgba, unsigned width, unsigned height) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(width) * height);
    if (!encodeRgbPngInto(bytes, rgba, width, height))
        return {};
    return bytes;
}

// Encoding and writing stay apart: the file is written whole under a temporary name and renamed,
// so that an interrupted run keeps every frame file that is complete and none that is not.
std::string writePng(const std::string& path, const std::uint8_t* rgba, unsigned width,
                     unsigned height) {
    const std::vector<std::uint8_t> png = encodePng(rgba, width, height);
    if (png.empty())
        return "cannot encode " + path + " as PNG";
    return writeWholeFile(path, png);
}
