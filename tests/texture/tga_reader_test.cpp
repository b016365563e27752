// The TGA reader: pixels of both compressions and depths, every message, broken files.
#include "texture/texture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tga_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// Each value is cut to a char, so 0xff and other values above 127 go in as single bytes.
static std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (int value : values) text += char(value);
    return text;
}

struct ReadResult {
    bool read;
    std::string pixels;
    std::string messages;
    TgaImage image;
};

class TgaReader : public ::testing::Test {
protected:
    // Writes the bytes as image.tga and reads them with stderr captured. It keeps a copy of the
    // pixels because image.data is freed before returning, so only the image's other fields stay
    // usable by the tests.
    ReadResult read(const std::string& fileBytes) {
        std::string path = folder.write("image.tga", fileBytes);
        ReadResult result = {};
        testing::internal::CaptureStderr();
        result.read = tgaReadImage(path.c_str(), &result.image);
        result.messages = testing::internal::GetCapturedStderr();
        if (result.read) {
            // For 2 by 2 pixels at 24 bits, 2 * 2 * 24 / 8 = 12 bytes.
            size_t size = size_t(result.image.width) * result.image.height * result.image.bpp / 8;
            result.pixels.assign(reinterpret_cast<char*>(result.image.data), size);
        } else {
            EXPECT_EQ(result.image.data, nullptr);
        }
        std::free(result.image.data);
        return result;
    }

    TempFolder folder;
};

TEST_F(TgaReader, ReadsUncompressedPixelsAsRgbInFileRowOrder) {
    // Type 2 is uncompressed, and the trailing text after the 12 pixel bytes is never read.
    ReadResult result = read(tgaHeader(2, 2, 2, 24) + bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) +
                             "trailing footer");
    ASSERT_TRUE(result.read) << result.messages;
    // Each 3-byte pixel is reversed from blue, green, red order: 1, 2, 3 becomes 3, 2, 1.
    EXPECT_EQ(result.pixels, bytes({3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}));
    EXPECT_EQ(result.image.format, GLenum(GL_RGB));
    EXPECT_EQ(result.image.bpp, 24u);
    EXPECT_EQ(result.messages, "");

    // At 32 bits only blue and red trade places while green and alpha stay: 1, 2, 3, 4 becomes 3,
    // 2, 1, 4.
    result = read(tgaHeader(2, 1, 2, 32) + bytes({1, 2, 3, 4, 5, 6, 7, 8}));
    ASSERT_TRUE(result.read);
    EXPECT_EQ(result.pixels, bytes({3, 2, 1, 4, 7, 6, 5, 8}));
    EXPECT_EQ(result.image.format, GLenum(GL_RGBA));
}

// The image descriptor's origin bits are not honoured: pixels stay in the file's order whatever
// corner the file says its first pixel belongs to.
TEST_F(TgaReader, KeepsTheFileOrderWhateverTheOriginBitsSay) {
    const std::string filePixels = bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const std::string filePixels32 =
        bytes({1, 2, 3, 40, 5, 6, 7, 80, 9, 10, 11, 120, 13, 14, 15, 160});
    struct Case {
        const char* origin;
        int descriptor;
    } cases[] = {{"bottom left", 0x00}, {"bottom right, right to left", 0x10},
                 {"top left", 0x20}, {"top right", 0x30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin);
        std::string head = tgaHeader(2, 2, 2, 24);
        // Byte 17 is the last of the six bytes readImageHeader reads, and nothing ever looks at
        // it.
        head[17] = char(c.descriptor);
        ReadResult result = read(head + filePixels);
        ASSERT_TRUE(result.read) << result.messages;
        EXPECT_EQ(result.pixels, bytes({3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}));

        head = tgaHeader(2, 2, 2, 32);
        // Setting 8 also gives the descriptor's alpha depth for the 32-bit file.
        head[17] = char(c.descriptor | 8);
        result = read(head + filePixels32);
        ASSERT_TRUE(result.read) << result.messages;
        EXPECT_EQ(result.pixels,
                  bytes({3, 2, 1, 40, 7, 6, 5, 80, 11, 10, 9, 120, 15, 14, 13, 160}));

        head = tgaHeader(10, 2, 2, 24);
        head[17] = char(c.descriptor);
        // Header 0x03 is below 128, so it is a raw packet of 3 + 1 = 4 pixels, the whole 2 by 2
        // image.
        result = read(head + bytes({0x03}) + filePixels);
        ASSERT_TRUE(result.read) << result.messages;
        EXPECT_EQ(result.pixels, bytes({3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}));
    }
}

TEST_F(TgaReader, DecodesRunsAndRawPackets) {
    // Header 0x7f is a raw packet of 128 pixels, the most one packet holds. Each pixel's first and
    // last bytes are swapped in the expected bytes.
    std::string raw128 = bytes({0x7f});
    std::string expectedRaw128;
    for (int i = 0; i < 128; ++i) {
        raw128 += bytes({i, 0, 255 - i});
        expectedRaw128 += bytes({255 - i, 0, i});
    }
    struct Case {
        int width, height, bpp;
        std::string packets, pixels;
    } cases[] = {
        {4, 1, 24, bytes({0x83, 1, 2, 3}), bytes({3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1})},
        {3, 1, 24, bytes({0x02, 1, 2, 3, 4, 5, 6, 7, 8, 9}), bytes({3, 2, 1, 6, 5, 4, 9, 8, 7})},
        {2, 2, 32, bytes({0x81, 1, 2, 3, 4, 0x01, 5, 6, 7, 8, 9, 10, 11, 12}),
         bytes({3, 2, 1, 4, 3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12})},
        {128, 1, 24, bytes({0xff, 7, 8, 9}), [] {
             std::string run;
             for (int i = 0; i < 128; ++i) run += bytes({9, 8, 7});
             return run;
         }()},
        {128, 1, 24, raw128, expectedRaw128},
    };
    for (const Case& c : cases) {
        // Decoding stops once every pixel is placed, so the footer after the packets is not read.
        ReadResult result = read(tgaHeader(10, c.width, c.height, c.bpp) + c.packets + "footer");
        ASSERT_TRUE(result.read) << result.messages;
        EXPECT_EQ(result.pixels, c.pixels) << c.width << "x" << c.height;
    }
}

TEST_F(TgaReader, ReportsEveryFailureWithItsMessageAndCaption) {
    const std::string path = folder.file("image.tga");
    // This message appears when any of the 12 type bytes differs from both accepted patterns. The
    // first four cases show this by changing byte 0, byte 1 or byte 8, or by using type 3.
    std::string refused = path + ": TGA file be type 2 or type 10 \n";
    // With 15 bytes the six-byte image header is cut short, so the caption is ERROR. A 16-bit
    // depth and a zero width are invalid. A 2 by 1 image needs 6 pixel bytes but has 5. At 20000
    // by 20000 by 3, about 1.2 billion bytes is under the size limit, so the short file is refused
    // before allocating. Run-length files with a bad image header show nothing, because
    // tgaReadRunLength returns without a message.
    struct Case {
        std::string file;
        std::string messages;
    } cases[] = {
        {"short", path + ": Could not read file header\n"},
        {std::string(1, '\1') + tgaHeader(2, 1, 1, 24).substr(1) + "abc", refused},
        {[] { std::string h = tgaHeader(2, 1, 1, 24); h[1] = 1; return h; }(), refused},
        {[] { std::string h = tgaHeader(2, 1, 1, 24); h[8] = 1; return h; }(), refused},
        {tgaHeader(3, 1, 1, 24) + "abc", refused},
        {tgaHeader(2, 1, 1, 24).substr(0, 15), "ERROR: Could not read info header\n"},
        {tgaHeader(2, 1, 1, 16) + "ab", path + ": Invalid texture information\n"},
        {tgaHeader(2, 0, 1, 24), path + ": Invalid texture information\n"},
        {tgaHeader(2, 2, 1, 24) + "abcde", "ERROR: Could not read image data\n"},
        {tgaHeader(2, 20000, 20000, 24) + "abc", "ERROR: Could not read image data\n"},
        {tgaHeader(10, 20000, 20000, 24) + "abc", path + ": Could not read image data\n"},
        {tgaHeader(10, 20000, 20000, 24) + bytes({0xFF, 1, 2, 3}),
         path + ": Could not read RLE header\n"},
        {tgaHeader(10, 1, 1, 16) + "abc", ""},
        {tgaHeader(10, 1, 0, 24), ""},
        {tgaHeader(10, 1, 1, 24).substr(0, 14), ""},
        {tgaHeader(10, 2, 1, 24) + bytes({0x80, 1, 2, 3}), path + ": Could not read RLE header\n"},
        {tgaHeader(10, 2, 1, 24) + bytes({0x01, 1, 2, 3, 4}), path + ": Could not read image data\n"},
        {tgaHeader(10, 2, 1, 24) + bytes({0x81, 1, 2}), path + ": Could not read from file\n"},
        {tgaHeader(10, 2, 1, 24) + bytes({0x82, 1, 2, 3}), path + ": Too many pixels read\n"},
        {tgaHeader(10, 2, 1, 24) + bytes({0x02, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
         path + ": Too many pixels read\n"},
        {tgaHeader(2, 65535, 65535, 32), path + ": Could not allocate memory for image\n"},
        {tgaHeader(10, 65535, 65535, 32), path + ": Could not allocate memory for image\n"},
    };
    // For 20000 by 20000, 3 bytes hold at most (3 + 3) / 4 * 128 = 128 pixels, so the packets are
    // checked first: 'a' is a raw header for 98 pixels with none available. On 2 by 1, 0x80 places
    // one pixel and then finds no header. 0x01 wants 2 raw pixels but 4 bytes hold only 1, and
    // 0x81 has no whole pixel value. 0x82 and 0x02 each ask for 3 of 2 pixels. At 65535 by 65535
    // by 4 the size exceeds the limit, so allocation is refused.
    for (const Case& c : cases) {
        ReadResult result = read(c.file);
        EXPECT_FALSE(result.read);
        EXPECT_EQ(result.messages, c.messages) << testing::PrintToString(c.file);
    }
    // The missing file is tested on its own, because read() always writes the file first.
    TgaImage image = {};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(tgaReadImage(folder.file("missing.tga").c_str(), &image));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              folder.file("missing.tga") + ": Could not open texture file\n");
}

TEST_F(TgaReader, RefusesEveryTruncationOfAValidFile) {
    // 0x81 is a run of 2, 0x00 is one raw pixel and 0x80 is a run of 1, giving the 4 pixels of a 2
    // by 2 image at 32 bits.
    std::string packets = bytes({0x81, 1, 2, 3, 4, 0x00, 5, 6, 7, 8, 0x80, 9, 9, 9, 9});
    const std::string files[] = {tgaHeader(10, 2, 2, 32) + packets,
                                 tgaHeader(2, 3, 1, 24) + bytes({1, 2, 3, 4, 5, 6, 7, 8, 9})};
    for (const std::string& file : files) {
        // Each file must first read whole, so every failure below comes from the cut alone,
        // including the empty file.
        ASSERT_TRUE(read(file).read);
        for (size_t length = 0; length < file.size(); ++length)
            EXPECT_FALSE(read(file.substr(0, length)).read) << length;
    }
}

// ImageMagick writes the files; its own reading of them is what ours must match.
TEST_F(TgaReader, ReadsWhatImageMagickWritesInBothCompressions) {
    // ImageMagick draws a seeded 37 by 23 plasma and writes it as TGA with each option set. It
    // then decodes its own file to packed rgb or rgba bytes. In the alpha cases alpha is set to
    // the column over the width, so it varies across each row.
    struct Case {
        const char* options;
        const char* rawFormat;
        unsigned bpp;
    } cases[] = {
        {"-type TrueColor -compress None", "rgb", 24},
        {"-type TrueColor -compress RLE", "rgb", 24},
        {"-type TrueColorAlpha -channel A -fx 'i/w' +channel -compress None", "rgba", 32},
        {"-type TrueColorAlpha -channel A -fx 'i/w' +channel -compress RLE", "rgba", 32},
    };
    const std::string source = "-size 37x23 plasma:fractal -seed 7 -blur 0x2";
    for (const Case& c : cases) {
        std::string write =
            std::string("convert -seed 7 ") + source + " " + c.options + " image.tga";
        std::string decode = std::string("convert image.tga ") + c.rawFormat + ":expected.raw";
        // Both commands run in the temp folder, where image.tga and expected.raw are written.
        ASSERT_EQ(runProgram(write, folder.path.string()).status, 0) << write;
        ASSERT_EQ(runProgram(decode, folder.path.string()).status, 0) << decode;
        TgaImage image = {};
        ASSERT_TRUE(tgaReadImage(folder.file("image.tga").c_str(), &image)) << c.options;
        EXPECT_EQ(image.width, 37);
        EXPECT_EQ(image.height, 23);
        EXPECT_EQ(image.bpp, c.bpp);
        // 37 * 23 = 851 pixels at 3 or 4 bytes each gives 2553 or 3404 bytes.
        std::string pixels(reinterpret_cast<char*>(image.data), 37 * 23 * c.bpp / 8);
        // Using EXPECT_TRUE on == reports a mismatch without printing both strings.
        EXPECT_TRUE(pixels == readFile(folder.file("expected.raw"))) << c.options;
        std::free(image.data);
    }
}
