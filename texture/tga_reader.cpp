// The TGA reader: uncompressed and run-length encoded true-colour images of 24 or 32 bits,
// into packed RGB or RGBA bytes. Errors are shown in message boxes.
#include "texture/texture.h"

#include "platform/message_box.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The reader's working values; every read overwrites them.
static struct {
    unsigned char header[12];
    unsigned char specification[6];
    uint32_t width;
    uint32_t height;
    uint32_t bpp;
    uint32_t bytesPerPixel;
    uint64_t imageSize;
} tga;

static const unsigned char uncompressedHeader[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
static const unsigned char runLengthHeader[12] = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Images whose pixels need more bytes than this are refused as if memory had run out: their
// size would not fit the 32-bit sizes that OpenGL takes.
static const uint64_t largestImageSize = 0x7fffffff;

enum SpecificationResult { SpecificationRead, SpecificationShort, SpecificationInvalid };

static SpecificationResult readSpecification(TgaImage* image, FILE* file) {
    if (std::fread(tga.specification, 1, 6, file) != 6) return SpecificationShort;
    const unsigned char* b = tga.specification;
    tga.width = b[0] + 256u * b[1];
    tga.height = b[2] + 256u * b[3];
    tga.bpp = b[4];
    image->width = static_cast<int32_t>(tga.width);
    image->height = static_cast<int32_t>(tga.height);
    image->bpp = tga.bpp;
    if (tga.width == 0 || tga.height == 0 || (tga.bpp != 24 && tga.bpp != 32))
        return SpecificationInvalid;
    image->format = tga.bpp == 24 ? GL_RGB : GL_RGBA;
    tga.bytesPerPixel = tga.bpp / 8;
    tga.imageSize = uint64_t(tga.bytesPerPixel) * tga.height * tga.width;
    return SpecificationRead;
}

static bool allocatePixels(TgaImage* image, const char* path, FILE* file) {
    if (tga.imageSize <= largestImageSize)
        image->data = static_cast<unsigned char*>(std::malloc(tga.imageSize));
    if (image->data) return true;
    showMessageBox("Could not allocate memory for image", path);
    std::fclose(file);
    return false;
}

static bool failReading(TgaImage* image, FILE* file, const char* text, const char* caption) {
    showMessageBox(text, caption);
    std::free(image->data);
    image->data = nullptr;
    std::fclose(file);
    return false;
}

// Blue and red change places in every pixel.
static void swapRedAndBlue(unsigned char* pixels, size_t count, uint32_t bytesPerPixel) {
    for (size_t i = 0; i < count; ++i, pixels += bytesPerPixel) {
        unsigned char blue = pixels[0];
        pixels[0] = pixels[2];
        pixels[2] = blue;
    }
}

static bool tgaReadUncompressed(TgaImage* image, const char* path, FILE* file) {
    SpecificationResult specification = readSpecification(image, file);
    if (specification == SpecificationShort)
        return failReading(image, file, "Could not read info header", "ERROR");
    if (specification == SpecificationInvalid)
        return failReading(image, file, "Invalid texture information", path);
    if (!allocatePixels(image, path, file)) return false;
    if (std::fread(image->data, 1, tga.imageSize, file) != tga.imageSize)
        return failReading(image, file, "Could not read image data", "ERROR");
    swapRedAndBlue(image->data, size_t(tga.width) * tga.height, tga.bytesPerPixel);
    std::fclose(file);
    return true;
}

// Reads the rest of the file in one read. Returns its bytes (malloc) and their count.
static unsigned char* readRest(FILE* file, size_t* size) {
    long start = std::ftell(file);
    if (start < 0 || std::fseek(file, 0, SEEK_END) != 0) return nullptr;
    long end = std::ftell(file);
    if (end < start || std::fseek(file, start, SEEK_SET) != 0) return nullptr;
    *size = static_cast<size_t>(end - start);
    unsigned char* bytes = static_cast<unsigned char*>(std::malloc(*size + 1));
    if (bytes && std::fread(bytes, 1, *size, file) != *size) {
        std::free(bytes);
        return nullptr;
    }
    return bytes;
}

// Copies `count` raw file pixels to packed RGB(A).
static void placeRawPixels(unsigned char* out, const unsigned char* in, size_t count,
                           uint32_t bytesPerPixel) {
    std::memcpy(out, in, count * bytesPerPixel);
    swapRedAndBlue(out, count, bytesPerPixel);
}

// Writes one pixel value `count` times, doubling the copied span each round.
static void placeRun(unsigned char* out, const unsigned char* value, size_t count,
                     uint32_t bytesPerPixel) {
    out[0] = value[2];
    out[1] = value[1];
    out[2] = value[0];
    if (bytesPerPixel == 4) out[3] = value[3];
    size_t done = bytesPerPixel, total = count * bytesPerPixel;
    while (done < total) {
        size_t copy = done < total - done ? done : total - done;
        std::memcpy(out + done, out, copy);
        done += copy;
    }
}

// Decodes the packets in [in, end) into image->data. Returns null on success, else the message.
static const char* decodePackets(unsigned char* out, const unsigned char* in,
                                 const unsigned char* end) {
    const uint32_t bytesPerPixel = tga.bytesPerPixel;
    size_t remaining = size_t(tga.width) * tga.height;
    while (remaining) {
        if (in >= end) return "Could not read RLE header";
        unsigned header = *in++;
        size_t available = static_cast<size_t>(end - in) / bytesPerPixel;
        if (header < 128) {
            size_t count = header + 1;
            if (count > available || count > remaining)
                return available <= remaining ? "Could not read image data"
                                              : "Too many pixels read";
            placeRawPixels(out, in, count, bytesPerPixel);
            in += count * bytesPerPixel;
            out += count * bytesPerPixel;
            remaining -= count;
        } else {
            size_t count = header - 127;
            if (available == 0) return "Could not read from file";
            if (count > remaining) return "Too many pixels read";
            placeRun(out, in, count, bytesPerPixel);
            in += bytesPerPixel;
            out += count * bytesPerPixel;
            remaining -= count;
        }
    }
    return nullptr;
}

static bool tgaReadRunLength(TgaImage* image, const char* path, FILE* file) {
    if (readSpecification(image, file) != SpecificationRead) {
        std::fclose(file);
        return false;
    }
    if (!allocatePixels(image, path, file)) return false;
    size_t size = 0;
    unsigned char* packets = readRest(file, &size);
    if (!packets) return failReading(image, file, "Could not read RLE header", path);
    const char* problem = decodePackets(image->data, packets, packets + size);
    std::free(packets);
    if (problem) return failReading(image, file, problem, path);
    std::fclose(file);
    return true;
}

bool tgaReadImage(const char* path, TgaImage* image) {
    image->data = nullptr;
    FILE* file = std::fopen(path, "rb");
    if (!file) {
        showMessageBox("Could not open texture file", path);
        return false;
    }
    if (std::fread(tga.header, 1, 12, file) != 12)
        return failReading(image, file, "Could not read file header", path);
    if (std::memcmp(tga.header, uncompressedHeader, 12) == 0)
        return tgaReadUncompressed(image, path, file);
    if (std::memcmp(tga.header, runLengthHeader, 12) == 0)
        return tgaReadRunLength(image, path, file);
    return failReading(image, file, "TGA file be type 2 or type 10 ", path);
}
