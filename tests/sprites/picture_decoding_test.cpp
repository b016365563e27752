// Pictures decoded with libpng and libjpeg-turbo hold what the graphics library's own loader
// reads from the same files; what the decoders do not read cleanly is left to that loader; the
// decoding ahead of start-up hands each load its own picture.
#include "sprites/picture_decoding.h"
#include "sprites/sprites.h"

#include "tests/support/gl_window.h"
#include "tests/support/temp_folder.h"

#include <SFML/Graphics/Image.hpp>
#include <png.h>
// jpeglib.h needs the C types it uses declared first.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
#include <turbojpeg.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A PNG as libpng writes it: `samples` holds the rows as the colour type and bit depth pack them.
struct PngKind {
    const char* what;
    int colourType;
    int bitDepth;
    bool interlaced;
    bool transparencyChunk;
};

// Pseudo-random bytes, so that every channel and bit of a sample matters.
std::vector<png_byte> noise(size_t count, unsigned seed) {
    std::vector<png_byte> bytes(count);
    for (png_byte& byte : bytes)
        byte = static_cast<png_byte>((seed = seed * 1103515245u + 12345u) >> 16);
    return bytes;
}

int channels(int colourType) {
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY: return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;  // palette index
    }
}

void writePng(const std::string& path, const PngKind& kind, unsigned width, unsigned height) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
        std::abort();
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, kind.bitDepth, kind.colourType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette(size_t(1) << std::min(kind.bitDepth, 8));
    png_byte alphas[256];
    for (size_t i = 0; i < palette.size(); ++i) {
        palette[i] = {png_byte(i * 37), png_byte(255 - i), png_byte(i * 11)};
        alphas[i] = png_byte(i * 53);
    }
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (kind.transparencyChunk) {
        png_color_16 key = {0, 0x0102, 0x0304, 0x0506, 0x0102};
        if (kind.bitDepth == 8)
            key = {0, 0x12, 0x34, 0x56, 0x12};
        png_set_tRNS(png, info, alphas,
                     kind.colourType == PNG_COLOR_TYPE_PALETTE ? int(palette.size()) : 0, &key);
    }
    png_write_info(png, info);
    const size_t rowBytes = (size_t(width) * channels(kind.colourType) * kind.bitDepth + 7) / 8;
    std::vector<png_byte> samples = noise(rowBytes * height, width * 7 + kind.bitDepth);
    // A few pixels take the transparent colour key.
    if (kind.transparencyChunk && kind.colourType == PNG_COLOR_TYPE_RGB && kind.bitDepth == 8)
        for (size_t at = 0; at + 3 <= samples.size(); at += 3 * 5) {
            samples[at] = 0x12;
            samples[at + 1] = 0x34;
            samples[at + 2] = 0x56;
        }
    std::vector<png_bytep> rows(height);
    for (unsigned y = 0; y < height; ++y)
        rows[y] = samples.data() + y * rowBytes;
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// libjpeg-turbo writes the JPEG, so that no loader under test made it.
void writeJpeg(const std::string& path, unsigned width, unsigned height, bool grey) {
    std::vector<png_byte> pixels(size_t(width) * height * 3);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x) {
            png_byte* pixel = &pixels[(size_t(y) * width + x) * 3];
            pixel[0] = png_byte(x * 255 / width);
            pixel[1] = png_byte(y * 255 / height);
            pixel[2] = png_byte((x + y) * 2);
        }
    tjhandle encoder = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    ASSERT_EQ(tjCompress2(encoder, pixels.data(), int(width), 0, int(height), TJPF_RGB, &jpeg,
                          &size, grey ? TJSAMP_GRAY : TJSAMP_420, 90, 0), 0);
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(jpeg, 1, size, file);
    std::fclose(file);
    tjFree(jpeg);
    tjDestroy(encoder);
}

// How libjpeg writes a test JPEG: the coding and the colour space of the file.
enum class JpegCoding { Baseline, Progressive, Arithmetic, ArithmeticProgressive, Cmyk };

// libjpeg's own writer, for the codings the TurboJPEG interface does not offer.
std::string jpegBytes(JpegCoding coding) {
    jpeg_compress_struct writer;
    jpeg_error_mgr errors;
    writer.err = jpeg_std_error(&errors);
    jpeg_create_compress(&writer);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&writer, &bytes, &size);
    writer.image_width = 33;
    writer.image_height = 17;
    const bool cmyk = coding == JpegCoding::Cmyk;
    writer.input_components = cmyk ? 4 : 3;
    writer.in_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&writer);
    writer.arith_code = coding == JpegCoding::Arithmetic ||
                        coding == JpegCoding::ArithmeticProgressive;
    if (coding == JpegCoding::Progressive || coding == JpegCoding::ArithmeticProgressive)
        jpeg_simple_progression(&writer);
    jpeg_start_compress(&writer, TRUE);
    std::vector<png_byte> row(33 * 4);
    while (writer.next_scanline < writer.image_height) {
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = png_byte(i * 7 + writer.next_scanline * 13);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&writer, rows, 1);
    }
    jpeg_finish_compress(&writer);
    jpeg_destroy_compress(&writer);
    std::string file(reinterpret_cast<char*>(bytes), size);
    std::free(bytes);
    return file;
}

// A baseline JPEG relabelled as 12 bits a sample: an extended frame whose Huffman-coded data is
// still valid, as the 8-bit coefficients fit the 12-bit ranges.
std::string twelveBitJpeg() {
    std::string file = jpegBytes(JpegCoding::Baseline);
    const size_t frame = file.find("\xff\xc0");
    file[frame + 1] = '\xc1';
    file[frame + 4] = 12;
    return file;
}

std::string pngBytes(const TempFolder& folder, const PngKind& kind) {
    writePng(folder.file("written.png"), kind, 37, 23);
    return readFile(folder.file("written.png"));
}

// The largest difference of one byte between our pixels and the graphics library's.
int largestDifference(const DecodedPicture& decoded, const sf::Image& reference) {
    EXPECT_TRUE(decoded.decoded);
    EXPECT_EQ(sf::Vector2u(decoded.width, decoded.height), reference.getSize());
    if (!decoded.decoded || sf::Vector2u(decoded.width, decoded.height) != reference.getSize())
        return 256;
    int largest = 0;
    for (size_t i = 0; i < size_t(decoded.width) * decoded.height * 4; ++i)
        largest =
            std::max(largest, std::abs(int(decoded.pixels[i]) - int(reference.getPixelsPtr()[i])));
    return largest;
}

sf::Image referenceImage(const std::string& path) {
    sf::Image image;
    EXPECT_TRUE(image.loadFromFile(path)) << path;
    return image;
}

TEST(PictureDecoding, PngOfEveryKindGivesTheSameBytesAsTheGraphicsLibrary) {
    const PngKind kinds[] = {
        {"RGBA, 8 bits", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
        {"RGB, 8 bits", PNG_COLOR_TYPE_RGB, 8, false, false},
        {"RGB with a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, true},
        {"grey, 8 bits", PNG_COLOR_TYPE_GRAY, 8, false, false},
        {"grey, 1 bit", PNG_COLOR_TYPE_GRAY, 1, false, false},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
        {"palette, 8 bits", PNG_COLOR_TYPE_PALETTE, 8, false, false},
        {"palette, 4 bits, with alphas", PNG_COLOR_TYPE_PALETTE, 4, false, true},
        {"RGB, 16 bits", PNG_COLOR_TYPE_RGB, 16, false, false},
        {"RGBA, 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
        {"RGBA, interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false},
    };
    TempFolder folder;
    for (const PngKind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        // An odd size, and a name that does not say PNG: the first bytes decide.
        const std::string path = folder.file("picture.jpg");
        writePng(path, kind, 37, 23);
        EXPECT_EQ(largestDifference(decodePictureFile(path), referenceImage(path)), 0);
    }
}

TEST(PictureDecoding, JpegDiffersFromTheGraphicsLibraryByRoundingOnly) {
    TempFolder folder;
    for (bool grey : {false, true}) {
        SCOPED_TRACE(grey ? "grey" : "colour, 4:2:0");
        const std::string path = folder.file("picture.png");
        writeJpeg(path, 101, 67, grey);
        EXPECT_LE(largestDifference(decodePictureFile(path), referenceImage(path)), 4);
    }
}

// Sprites need a window with its OpenGL context.
class PictureLoadingTest : public GlWindowTest {};

// Each of these comes back not decoded; loading it as a sprite then gives exactly what the
// graphics library's loader gives.
TEST_F(PictureLoadingTest, FilesTheDecodersDoNotReadCleanlyGetTheGraphicsLibrarysVerdict) {
    TempFolder folder;
    writePng(folder.file("whole.png"), {"", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false}, 40, 30);
    writeJpeg(folder.file("whole.jpg"), 40, 30, false);
    const std::string png = readFile(folder.file("whole.png"));
    const std::string jpeg = readFile(folder.file("whole.jpg"));
    std::string badCrc = png;
    badCrc[badCrc.find("IDAT") + 6] ^= 0x55;
    sf::Image bitmap;
    bitmap.create(9, 5, sf::Color(10, 20, 30));
    bitmap.saveToFile(folder.file("bitmap.bmp"));

    struct Case { const char* name; std::string bytes; bool write; };
    const Case cases[] = {
        {"missing.png", "", false},
        {"empty.png", "", true},
        {"bitmap.bmp", "", false},
        {"cut.png", png.substr(0, png.size() / 2), true},
        {"cut.jpg", jpeg.substr(0, jpeg.size() / 2), true},
        {"damaged.png", badCrc, true},
        {"text.jpg", "not a picture at all", true},
    };
    for (const Case& file : cases) {
        SCOPED_TRACE(file.name);
        const std::string path =
            file.write ? folder.write(file.name, file.bytes) : folder.file(file.name);
        EXPECT_FALSE(decodePictureFile(path).decoded);
        sf::Texture reference;
        const bool loads = reference.loadFromFile(path);
        testing::internal::CaptureStdout();
        ImageSprite* picture = loadImageSprite(path);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), path + (loads ? " = 1\n" : " = 0\n"));
        EXPECT_EQ(picture->texture.getSize(), reference.getSize());
    }
}

// The progress line's verdict is the graphics library's own on files that the decoders read
// differently from it; the table pins the library's verdict too. A JPEG cut inside its headers
// fails without asking the library, whose file loader can loop forever on one.
TEST_F(PictureLoadingTest, UnusualFilesGetTheGraphicsLibrarysVerdict) {
    TempFolder folder;
    const std::string jpeg = jpegBytes(JpegCoding::Baseline);
    const std::string progressive = jpegBytes(JpegCoding::Progressive);
    const std::string png = pngBytes(folder, {"", PNG_COLOR_TYPE_RGB, 8, false, false});
    const size_t endChunk = png.size() - 12;
    struct Case {
        const char* what;
        std::string bytes;
        bool libraryLoads;
        bool askLibrary;
    };
    const Case cases[] = {
        {"baseline JPEG", jpeg, true, true},
        {"progressive JPEG", progressive, true, true},
        {"arithmetic-coded JPEG", jpegBytes(JpegCoding::Arithmetic), false, true},
        {"arithmetic-coded progressive JPEG", jpegBytes(JpegCoding::ArithmeticProgressive),
         false, true},
        {"12-bit JPEG", twelveBitJpeg(), false, true},
        {"CMYK JPEG", jpegBytes(JpegCoding::Cmyk), true, true},
        {"JPEG cut inside its first segment", jpeg.substr(0, 8), false, false},
        {"JPEG cut inside its tables", jpeg.substr(0, 100), false, true},
        {"JPEG cut in its image data", jpeg.substr(0, jpeg.size() / 2 + 200), false, true},
        {"JPEG without its end marker", jpeg.substr(0, jpeg.size() - 2), false, true},
        {"progressive JPEG cut between scans", progressive.substr(0, progressive.size() - 100),
         false, true},
        {"16-bit PNG", pngBytes(folder, {"", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false}), true,
         true},
        {"interlaced PNG", pngBytes(folder, {"", PNG_COLOR_TYPE_RGB, 8, true, false}), true, true},
        {"grey and alpha PNG", pngBytes(folder, {"", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false}),
         true, true},
        {"paletted PNG with transparency",
         pngBytes(folder, {"", PNG_COLOR_TYPE_PALETTE, 8, false, true}), true, true},
        {"PNG cut in its image data", png.substr(0, png.size() / 2), false, true},
        {"PNG without its end chunk", png.substr(0, endChunk), false, true},
        {"PNG cut in its end chunk's name", png.substr(0, endChunk + 6), false, true},
        {"PNG cut in its end chunk's checksum", png.substr(0, png.size() - 2), true, true},
    };
    for (const Case& file : cases) {
        SCOPED_TRACE(file.what);
        const std::string path = folder.write("picture", file.bytes);
        sf::Image reference;
        if (file.askLibrary) {
            EXPECT_EQ(reference.loadFromFile(path), file.libraryLoads);
        }
        testing::internal::CaptureStdout();
        ImageSprite* picture = loadImageSprite(path);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  path + (file.libraryLoads ? " = 1\n" : " = 0\n"));
        sf::Image image;
        EXPECT_EQ(loadPicture(image, path), file.libraryLoads);
        EXPECT_EQ(image.getSize(), reference.getSize());
        EXPECT_EQ(picture->texture.getSize(), reference.getSize());
    }
}

// Listed files are taken in their order; a file loaded out of that order, or not listed, is
// decoded where it is loaded, and the order goes on after it.
TEST_F(PictureLoadingTest, DecodingAheadHandsEachLoadItsOwnPicture) {
    TempFolder folder;
    const unsigned widths[] = {11, 12, 13, 14, 15};
    std::vector<std::string> paths;
    for (unsigned width : widths) {
        paths.push_back(folder.file("p" + std::to_string(width) + ".png"));
        writePng(paths.back(), {"", PNG_COLOR_TYPE_RGB, 8, false, false}, width, 3);
    }
    startPictureDecoding({paths[0], paths[1], folder.file("absent.png"), paths[2], paths[3]});

    sf::Image image;
    EXPECT_TRUE(loadPicture(image, paths[0]));
    EXPECT_EQ(image.getSize(), sf::Vector2u(11, 3));
    EXPECT_EQ(
        0, std::memcmp(image.getPixelsPtr(), referenceImage(paths[0]).getPixelsPtr(), 11 * 3 * 4));
    const std::pair<std::string, unsigned> loads[] = {
        {paths[4], 15}, {paths[1], 12}, {folder.file("absent.png"), 0}, {paths[2], 13},
        {paths[3], 14}};
    for (const auto& [path, width] : loads) {
        testing::internal::CaptureStdout();
        ImageSprite* picture = loadImageSprite(path);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), path + (width ? " = 1\n" : " = 0\n"));
        EXPECT_EQ(picture->texture.getSize().x, width) << path;
    }
}

}  // namespace
