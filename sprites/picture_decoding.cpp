// PNG and JPEG files decoded to RGBA with libpng and libjpeg-turbo.
#include "sprites/picture_decoding.h"

#include "platform/whole_file.h"

#include <png.h>
#include <turbojpeg.h>

#include <csetjmp>
#include <cstring>
#include <vector>

// Larger pictures are left to the graphics library, which refuses or takes them as before.
static constexpr std::uint64_t maxPixels = std::uint64_t(1) << 28;

// An empty file is no picture.
static bool readWholeFile(const std::string& fileName, std::vector<std::uint8_t>& bytes) {
    WholeFile file;
    if (!mapWholeFile(fileName.c_str(), &file) || file.size == 0)
        return false;
    bytes.assign(file.bytes, file.bytes + file.size);
    releaseWholeFile(&file);
    return true;
}

static bool allocatePixels(DecodedPicture& picture, std::uint64_t width, std::uint64_t height) {
    if (width == 0 || height == 0 || width * height > maxPixels)
        return false;
    picture.width = static_cast<unsigned>(width);
    picture.height = static_cast<unsigned>(height);
    picture.pixels.reset(new std::uint8_t[width * height * 4]);
    return true;
}

// libjpeg-turbo returns an error for warnings too (a damaged stream it decoded as best it
// could); either leaves the file to the graphics library. It has no RGBA for CMYK files.
static bool decodeJpeg(const std::vector<std::uint8_t>& bytes, DecodedPicture& picture) {
    tjhandle decoder = tjInitDecompress();
    if (!decoder)
        return false;
    int width = 0, height = 0, subsampling = 0, colourSpace = 0;
    bool decoded = tjDecompressHeader3(decoder, bytes.data(), bytes.size(), &width, &height,
                                       &subsampling, &colourSpace) == 0 &&
                   colourSpace != TJCS_CMYK && colourSpace != TJCS_YCCK && width > 0 &&
                   height > 0 && allocatePixels(picture, unsigned(width), unsigned(height)) &&
                   tjDecompress2(decoder, bytes.data(), bytes.size(), picture.pixels.get(), width,
                                 0, height, TJPF_RGBA, 0) == 0;
    tjDestroy(decoder);
    return decoded;
}

// What the segments before a JPEG file's image data say about who should decode it.
enum class JpegHeaders {
    Plain,        // 8-bit Huffman coding, which both decoders read: libjpeg-turbo decodes it
    OtherCoding,  // arithmetic, lossless or hierarchical coding, or not 8 bits a sample
    EndsInside,   // a segment runs past the end of the file, or the file ends before its data
};

// Frame markers are 0xc0 to 0xcf, less 0xc4 (Huffman tables), 0xc8 (reserved) and 0xcc
// (arithmetic conditioning, itself a sign of arithmetic coding).
static bool isFrameMarker(std::uint8_t marker) {
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Walks the segments from the start-of-image marker to the start of the first scan. The
// graphics library reads only 8-bit Huffman-coded frames (baseline, extended, progressive);
// libjpeg-turbo reads more, so the others are left to the library's own verdict.
static JpegHeaders readJpegHeaders(const std::vector<std::uint8_t>& bytes) {
    size_t at = 2;
    for (;;) {
        if (at + 4 > bytes.size())
            return JpegHeaders::EndsInside;
        if (bytes[at] != 0xff)
            return JpegHeaders::Plain;  // not a marker: libjpeg-turbo judges the damage
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xff) {
            at += 1;  // a fill byte before a marker
            continue;
        }
        const size_t length = size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        if (length < 2)
            return JpegHeaders::Plain;
        if (at + 2 + length > bytes.size())
            return JpegHeaders::EndsInside;
        if (marker == 0xcc || (isFrameMarker(marker) && marker > 0xc2))
            return JpegHeaders::OtherCoding;
        if (isFrameMarker(marker) && (length < 3 || bytes[at + 4] != 8))
            return JpegHeaders::OtherCoding;
        if (marker == 0xda)
            return JpegHeaders::Plain;
        at += 2 + length;
    }
}

// libpng reads from the file's bytes in memory; running out is an error like any other.
struct PngSource {
    const std::vector<std::uint8_t>* bytes;
    size_t at;
    bool warned;
};

static void readPngBytes(png_structp png, png_bytep into, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->bytes->size() - source->at)
        png_error(png, "file ends early");
    std::memcpy(into, source->bytes->data() + source->at, count);
    source->at += count;
}

static void failPng(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

static void notePngWarning(png_structp png, png_const_charp) {
    static_cast<PngSource*>(png_get_error_ptr(png))->warned = true;
}

// Every colour type to 8-bit RGBA: palettes and low bit depths expanded, 16 bits cut to their
// high byte, grey spread to RGB, transparency chunks made alpha, opaque alpha added where the
// file has none. No gamma correction: the bytes are taken as the file holds them.
static void requestRgba(png_structp png) {
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
}

// The setjmp frame holds no object with a destructor; libpng's errors jump back to it.
static bool readPngRows(png_structp png, png_infop info, DecodedPicture& picture,
                        std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    requestRgba(png);
    png_read_update_info(png, info);
    if (!allocatePixels(picture, png_get_image_width(png, info), png_get_image_height(png, info)) ||
        png_get_rowbytes(png, info) != size_t(picture.width) * 4)
        return false;
    rows.resize(picture.height);
    for (unsigned y = 0; y < picture.height; ++y)
        rows[y] = picture.pixels.get() + size_t(y) * picture.width * 4;
    png_read_image(png, rows.data());
    // The graphics library reads every chunk up to the end chunk, and refuses a file that is cut
    // before it; so does this.
    png_read_end(png, nullptr);
    return true;
}

static bool decodePng(const std::vector<std::uint8_t>& bytes, DecodedPicture& picture) {
    PngSource source = {&bytes, 0, false};
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, failPng, notePngWarning);
    if (!png)
        return false;
    png_set_read_fn(png, &source, readPngBytes);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    const bool decoded = info && readPngRows(png, info, picture, rows) && !source.warned;
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return decoded;
}

static bool startsWith(const std::vector<std::uint8_t>& bytes, const unsigned char* magic,
                       size_t length) {
    return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
}

bool allPixelsOpaque(const std::uint8_t* rgba, std::size_t pixelCount) {
    for (std::size_t pixel = 0; pixel < pixelCount; ++pixel)
        if (rgba[pixel * 4 + 3] != 255)
            return false;
    return true;
}

bool allPixelsAlike(const std::uint8_t* rgba, std::size_t pixelCount) {
    for (std::size_t pixel = 1; pixel < pixelCount; ++pixel)
        if (std::memcmp(rgba + pixel * 4, rgba, 4) != 0)
            return false;
    return pixelCount > 0;
}

DecodedPicture decodePictureFile(const std::string& fileName) {
    static const unsigned char pngMagic[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static const unsigned char jpegMagic[] = {0xff, 0xd8, 0xff};
    DecodedPicture picture;
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(fileName, bytes))
        return picture;
    if (startsWith(bytes, pngMagic, sizeof pngMagic)) {
        picture.decoded = decodePng(bytes, picture);
        const std::size_t pixelCount = std::size_t(picture.width) * picture.height;
        picture.opaque = picture.decoded && allPixelsOpaque(picture.pixels.get(), pixelCount);
    } else if (startsWith(bytes, jpegMagic, sizeof jpegMagic)) {
        const JpegHeaders headers = readJpegHeaders(bytes);
        picture.decoded = headers == JpegHeaders::Plain && decodeJpeg(bytes, picture);
        picture.opaque = picture.decoded;
        picture.endsInHeaders = headers == JpegHeaders::EndsInside;
    }
    if (!picture.decoded) {
        const bool endsInHeaders = picture.endsInHeaders;
        picture = DecodedPicture();
        picture.endsInHeaders = endsInHeaders;
    }
    return picture;
}
