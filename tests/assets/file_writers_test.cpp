// The asset maker's file writers on small inputs: TGA packets and bytes, OBJ text.
#include "tests/assets/tga_reading.h"
#include "tools/assets/obj_writer.h"
#include "tools/assets/tga_writer.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A picture one row high (or more), its pixels given as letters: equal letters, equal pixels.
RgbaImage letterPicture(const std::vector<std::string>& rows) {
    RgbaImage image;
    image.width = static_cast<int>(rows[0].size());
    image.height = static_cast<int>(rows.size());
    for (const std::string& row : rows)
        for (char letter : row)
            image.pixels.insert(image.pixels.end(),
                                {std::uint8_t(letter), 7, std::uint8_t(255 - letter), 200});
    return image;
}

// Each case is encoded at 24 and 32 bits; a packet header's top bit marks a run of one repeated
// pixel and its low seven bits hold the pixel count less one, so 0x81 is a run of 2, 0xFF a run of
// 128 and 0x7F a raw packet of 128.
TEST(TgaEncoding, RunLengthPacketsHoldAtMost128PixelsAndStayInTheirRow) {
    // Lower and upper case alternate with the index, so no two neighbours are equal and the 129
    // pixels need a raw packet of 128 and then one of 1.
    const std::string distinct129 = [] {
        std::string row;
        for (int i = 0; i < 129; ++i)
            row += char(i % 2 == 0 ? 'a' + i % 26 : 'A' + i % 26);
        return row;
    }();
    struct Case {
        std::vector<std::string> rows;  // top row first
        std::vector<int> headers;       // bottom row first, as stored
    };
    // With rows "abb" over "bba", the bottom row is stored first as run 2 and raw 1, then the top
    // row as raw 1 and run 2; the two a's that meet across the row end do not merge into one run.
    const Case cases[] = {
        {{"a"}, {0x00}},
        {{"aa"}, {0x81}},
        {{"abbc"}, {0x00, 0x81, 0x00}},
        {{"abcdd"}, {0x02, 0x81}},
        {{std::string(128, 'a')}, {0xFF}},
        {{std::string(130, 'a')}, {0xFF, 0x81}},
        {{std::string(256, 'a') + "b"}, {0xFF, 0xFF, 0x00}},
        {{distinct129}, {0x7F, 0x00}},
        {{"abb", "bba"}, {0x81, 0x00, 0x00, 0x81}},
    };
    const TempFolder folder;
    for (const Case& c : cases)
        for (int bits : {24, 32}) {
            SCOPED_TRACE(c.rows[0].substr(0, 8) + " at " + std::to_string(bits));
            const RgbaImage picture = letterPicture(c.rows);
            const std::string bytes = encodeTga(picture, bits, TgaEncoding::RunLength);
            const size_t pixels = size_t(picture.width) * picture.height;
            const Packets packets = walkPackets(bytes, pixels, size_t(bits) / 8);
            EXPECT_EQ(packets.headers, c.headers);
            // The walk must end exactly at the last byte: nothing left over and nothing cut short.
            EXPECT_EQ(packets.end, bytes.size());
            const ReadTga read = readWithOurTgaReader(folder.write("letters.tga", bytes));
            EXPECT_TRUE(read.rgba == storedPixels(picture, bits));
        }
}

TEST(TgaEncoding, StoresBlueGreenRedBottomRowFirstAndRefusesWhatItCannotStore) {
    RgbaImage picture;
    picture.width = 1;
    picture.height = 2;
    picture.pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::string header =
        std::string("\0\0\x02", 3) + std::string(9, '\0') + std::string("\x01\0\x02\0", 4);
    // The 16 header bytes are followed by the depth byte and the descriptor byte checked on bytes
    // 16 and 17 of the textures below; then the bottom pixel (5, 6, 7) comes first, with its
    // colours reversed, and at 32 bits each pixel's alpha follows its colours.
    EXPECT_EQ(encodeTga(picture, 24, TgaEncoding::Raw),
              header + std::string("\x18\0\x07\x06\x05\x03\x02\x01", 8));
    EXPECT_EQ(encodeTga(picture, 32, TgaEncoding::Raw),
              header + std::string("\x20\x08\x07\x06\x05\x08\x03\x02\x01\x04", 10));
    // An unsupported depth, too few pixel bytes for the given size, or an empty picture each give
    // an empty string.
    EXPECT_EQ(encodeTga(picture, 16, TgaEncoding::Raw), "");
    picture.pixels.pop_back();
    EXPECT_EQ(encodeTga(picture, 24, TgaEncoding::Raw), "");
    EXPECT_EQ(encodeTga(RgbaImage{}, 24, TgaEncoding::RunLength), "");
}

TEST(ObjText, NumbersHaveSixDecimalsAndNoNegativeZero) {
    // Rounding goes to six decimals: -0.0000004 rounds to zero and prints without its sign, and
    // 0.0000005001, just above the half, rounds up.
    const std::pair<double, const char*> cases[] = {
        {0.5, "0.500000"},        {-1.25, "-1.250000"}, {1234.5678909, "1234.567891"},
        {-0.0000004, "0.000000"}, {-0.0, "0.000000"},   {0.0000005001, "0.000001"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatNumber(value), text) << value;
}

TEST(ObjText, PartsNumberTheirElementsAfterThoseOfThePartsBefore) {
    // Faces give zero-based {position, texture coordinate, normal} numbers within their own part.
    MeshPart first{"a",         "red", FaceForm::Full, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0}},
                   {{0, 0, 1}}, {}};
    first.faces = {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}};
    MeshPart second{
        "b",          "blue", FaceForm::PositionsNormals, {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}, {},
        {{0, 0, -1}}, {}};
    second.faces = {{{0, 0, 0}, {2, 0, 0}, {1, 0, 0}}};
    // The second part's positions 0, 2, 1 become 4, 6, 5 after the first part's three, and its
    // normal 0 becomes 2; it writes no vt line and its faces use the v//vn form.
    EXPECT_EQ(
        objText("t", "t.mtl", {first, second}),
        "# t\nmtllib t.mtl\n\n"
        "v 0.000000 0.000000 0.000000\nv 1.000000 0.000000 0.000000\nv 0.000000 1.000000 0.000000\n"
        "vt 0.000000 0.000000\nvn 0.000000 0.000000 1.000000\n"
        "g a\nusemtl red\nf 1/1/1 2/1/1 3/1/1\n\n"
        "v 0.000000 0.000000 1.000000\nv 1.000000 0.000000 1.000000\nv 0.000000 1.000000 1.000000\n"
        "vn 0.000000 0.000000 -1.000000\n"
        "g b\nusemtl blue\nf 4//2 6//2 5//2\n");
}

}  // namespace
