// The TGA reader: uncompressed and run-length encoded true-colour images of 24 or 32 bits,
// into packed RGB or RGBA bytes. Errors are shown in message boxes. Uncompressed pixels are
// read in one read and converted in place; run-length packets are decoded from the mapped file.
#include "texture/texture.h"

#include "platform/message_box.h"
#include "platform/whole_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

// One read's working values: the open file and what its headers say.
struct TgaReader {
    FILE* file;
    const char* path;
    uint32_t width;
    uint32_t height;
    uint32_t bpp;
    uint32_t bytesPerPixel;
    uint64_t imageSize;
};

static const unsigned char uncompressedHeader[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
static const unsigned char runLengthHeader[12] = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Images whose pixels need more bytes than this are refused as if memory had run out: their
// size would not fit the 32-bit sizes that OpenGL takes.
static const uint64_t largestImageSize = 0x7fffffff;

enum ImageHeaderResult { ImageHeaderRead, ImageHeaderShort, ImageHeaderInvalid };

static ImageHeaderResult readImageHeader(TgaReader& tga, TgaImage* image) {
    unsigned char b[6];
    if (std::fread(b, 1, 6, tga.file) != 6)
        return ImageHeaderShort;
    tga.width = b[0] + 256u * b[1];
    tga.height = b[2] + 256u * b[3];
    tga.bpp = b[4];
    image->width = static_cast<int32_t>(tga.width);
    image->height = static_cast<int32_t>(tga.height);
    image->bpp = tga.bpp;
    if (tga.width == 0 || tga.height == 0 || (tga.bpp != 24 && tga.bpp != 32))
        return ImageHeaderInvalid;
    image->format = tga.bpp == 24 ? GL_RGB : GL_RGBA;
    tga.bytesPerPixel = tga.bpp / 8;
    tga.imageSize = uint64_t(tga.bytesPerPixel) * tga.height * tga.width;
    return ImageHeaderRead;
}

static bool allocateImagePixels(const TgaReader& tga, TgaImage* image) {
    if (tga.imageSize <= largestImageSize)
        image->data = static_cast<unsigned char*>(std::malloc(tga.imageSize));
    if (image->data)
        return true;
    showMessageBox("Could not allocate memory for image", tga.path);
    return false;
}

static bool failReading(TgaImage* image, const char* text, const char* caption) {
    showMessageBox(text, caption);
    std::free(image->data);
    image->data = nullptr;
    return false;
}

// Copies `count` BGRA pixels from `in` to `out` as RGBA, `in` and `out` the same or apart.
// Whole words are swapped, which the compiler turns into vector code.
static void swizzle32(unsigned char* out, const unsigned char* in, size_t count) {
    for (size_t i = 0; i < count; ++i, in += 4, out += 4) {
        uint32_t v;
        std::memcpy(&v, in, 4);
        v = (v & 0xff00ff00u) | ((v >> 16) & 0xffu) | ((v & 0xffu) << 16);
        std::memcpy(out, &v, 4);
    }
}

// Copies `count` BGR pixels from `in` to `out` as RGB, `in` and `out` the same or apart.
static void swizzle24(unsigned char* out, const unsigned char* in, size_t count) {
    for (size_t i = 0; i < count; ++i, in += 3, out += 3) {
        unsigned char blue = in[0];
        out[0] = in[2];
        out[1] = in[1];
        out[2] = blue;
    }
}

static void swizzle(unsigned char* out, const unsigned char* in, size_t count,
                    uint32_t bytesPerPixel) {
    if (bytesPerPixel == 4)
        swizzle32(out, in, count);
    else
        swizzle24(out, in, count);
}

// The bytes of an open file from its current position to its end, within the whole file mapped.
struct FileRest {
    WholeFile whole;
    const unsigned char* bytes;
    size_t size;
};

// Maps the file and points past the part already read. Returns false for files that cannot be
// mapped (not regular files).
static bool mapRest(FILE* file, FileRest* rest) {
    const long position = std::ftell(file);
    if (position < 0 || !mapOpenFile(fileno(file), &rest->whole))
        return false;
    const size_t skipped = std::min(size_t(position), rest->whole.size);
    rest->bytes = reinterpret_cast<const unsigned char*>(rest->whole.bytes) + skipped;
    rest->size = rest->whole.size - skipped;
    return true;
}

// The bytes from the file's position to its end; the most there can be for other than
// regular files, whose end is only found by reading.
static uint64_t bytesLeft(FILE* file) {
    struct stat status;
    long position = std::ftell(file);
    if (position < 0 || fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode))
        return UINT64_MAX;
    return status.st_size > position ? uint64_t(status.st_size - position) : 0;
}

// Reads `size` bytes of pixels into `out`, swizzled to RGB(A). The pixels are read and swizzled
// a piece at a time, each piece still in the cache from its read, instead of one read of the
// whole image and a second pass over it from memory. Returns false when the file ends early.
static bool readSwizzled(unsigned char* out, size_t size, uint32_t bytesPerPixel, FILE* file) {
    const size_t piece = 12 * 4096;  // whole pixels of 3 and of 4 bytes
    for (size_t done = 0; done < size; done += piece) {
        const size_t length = std::min(piece, size - done);
        if (std::fread(out + done, 1, length, file) != length)
            return false;
        swizzle(out + done, out + done, length / bytesPerPixel, bytesPerPixel);
    }
    return true;
}

static bool tgaReadUncompressed(TgaReader& tga, TgaImage* image) {
    ImageHeaderResult header = readImageHeader(tga, image);
    if (header == ImageHeaderShort)
        return failReading(image, "Could not read info header", "ERROR");
    if (header == ImageHeaderInvalid)
        return failReading(image, "Invalid texture information", tga.path);
    // A file too short for its pixels is refused before their buffer is allocated.
    if (tga.imageSize <= largestImageSize && bytesLeft(tga.file) < tga.imageSize)
        return failReading(image, "Could not read image data", "ERROR");
    if (!allocateImagePixels(tga, image))
        return false;
    if (!readSwizzled(image->data, tga.imageSize, tga.bytesPerPixel, tga.file))
        return failReading(image, "Could not read image data", "ERROR");
    return true;
}

// Writes one file pixel value `count` times as RGB(A).
template <int bytesPerPixel>
static void placeRun(unsigned char* out, const unsigned char* value, size_t count) {
    const unsigned char pixel[4] = {value[2], value[1], value[0],
                                    bytesPerPixel == 4 ? value[3] : static_cast<unsigned char>(0)};
    for (size_t i = 0; i < count; ++i, out += bytesPerPixel)
        std::memcpy(out, pixel, bytesPerPixel);
}

// Decodes the packets in [in, end) into `out`. Returns null on success, else the message. With
// `out` null the packets are only checked, which finds the same message.
template <int bytesPerPixel>
static const char* decodePackets(const TgaReader& tga, unsigned char* out, const unsigned char* in,
                                 const unsigned char* end) {
    size_t remaining = size_t(tga.width) * tga.height;
    while (remaining) {
        if (in >= end)
            return "Could not read RLE header";
        unsigned header = *in++;
        size_t available = static_cast<size_t>(end - in) / bytesPerPixel;
        size_t count = header < 128 ? header + 1 : header - 127;
        if (header < 128) {
            // Pixels are read, then placed, one by one: a short file fails before an overrun.
            if (count > available || count > remaining)
                return available <= remaining ? "Could not read image data"
                                              : "Too many pixels read";
            if (out)
                swizzle(out, in, count, bytesPerPixel);
            in += count * bytesPerPixel;
        } else {
            if (available == 0)
                return "Could not read from file";
            if (count > remaining)
                return "Too many pixels read";
            if (out)
                placeRun<bytesPerPixel>(out, in, count);
            in += bytesPerPixel;
        }
        if (out)
            out += count * bytesPerPixel;
        remaining -= count;
    }
    return nullptr;
}

static const char* decodeRunLength(const TgaReader& tga, unsigned char* out, const FileRest& rest) {
    const unsigned char* end = rest.bytes + rest.size;
    return tga.bytesPerPixel == 4 ? decodePackets<4>(tga, out, rest.bytes, end)
                                  : decodePackets<3>(tga, out, rest.bytes, end);
}

// The most pixels that `size` bytes of packets can hold: a packet holds at most 128 pixels and
// takes at least its header byte and one pixel value.
static uint64_t mostPixelsIn(const TgaReader& tga, size_t size) {
    return (uint64_t(size) + tga.bytesPerPixel) / (1 + tga.bytesPerPixel) * 128;
}

static bool tgaReadRunLength(TgaReader& tga, TgaImage* image) {
    if (readImageHeader(tga, image) != ImageHeaderRead)
        return false;
    FileRest rest;
    if (!mapRest(tga.file, &rest))
        return failReading(image, "Could not read RLE header", tga.path);
    // A file too short for its pixels is refused before their buffer is allocated.
    const bool tooShort = tga.imageSize <= largestImageSize &&
                          uint64_t(tga.width) * tga.height > mostPixelsIn(tga, rest.size);
    const char* problem = tooShort ? decodeRunLength(tga, nullptr, rest) : nullptr;
    const bool allocated = !problem && allocateImagePixels(tga, image);
    if (allocated)
        problem = decodeRunLength(tga, image->data, rest);
    releaseWholeFile(&rest.whole);
    if (problem)
        return failReading(image, problem, tga.path);
    return allocated;
}

// Reads the file's type header and the image after it. Leaves the file open.
static bool tgaReadOpenFile(TgaReader& tga, TgaImage* image) {
    unsigned char header[12];
    if (std::fread(header, 1, 12, tga.file) != 12)
        return failReading(image, "Could not read file header", tga.path);
    if (std::memcmp(header, uncompressedHeader, 12) == 0)
        return tgaReadUncompressed(tga, image);
    if (std::memcmp(header, runLengthHeader, 12) == 0)
        return tgaReadRunLength(tga, image);
    return failReading(image, "TGA file be type 2 or type 10 ", tga.path);
}

bool tgaReadImage(const char* path, TgaImage* image) {
    image->data = nullptr;
    TgaReader tga = {std::fopen(path, "rb"), path, 0, 0, 0, 0, 0};
    if (!tga.file) {
        showMessageBox("Could not open texture file", path);
        return false;
    }
    const bool read = tgaReadOpenFile(tga, image);
    std::fclose(tga.file);
    return read;
}
