// Encodes RGBA pictures as true-colour TGA files: uncompressed (type 2) or run-length (type 10).
#include "tools/assets/tga_writer.h"

static const int longestPacket = 128;

static void putShort(std::string& out, int value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

static std::string header(const RgbaImage& image, int bitsPerPixel, TgaEncoding encoding) {
    std::string out;
    out.push_back(0);  // no image ID
    out.push_back(0);  // no colour map
    out.push_back(encoding == TgaEncoding::Raw ? 2 : 10);
    out.append(5, '\0');  // colour map fields: none
    putShort(out, 0);     // x origin
    putShort(out, 0);     // y origin
    putShort(out, image.width);
    putShort(out, image.height);
    out.push_back(static_cast<char>(bitsPerPixel));
    // Bottom-left origin; a 32-bit file says that its fourth byte is 8 bits of alpha.
    out.push_back(bitsPerPixel == 32 ? 8 : 0);
    return out;
}

// The file bytes of one pixel: blue, green, red and, at 32 bits, alpha.
static std::string filePixel(const RgbaImage& image, int x, int y, int bytesPerPixel) {
    const std::uint8_t* rgba = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
    const char bgra[4] = {static_cast<char>(rgba[2]), static_cast<char>(rgba[1]),
                          static_cast<char>(rgba[0]), static_cast<char>(rgba[3])};
    return std::string(bgra, bytesPerPixel);
}

static std::vector<std::string> fileRow(const RgbaImage& image, int y, int bytesPerPixel) {
    std::vector<std::string> row;
    for (int x = 0; x < image.width; ++x)
        row.push_back(filePixel(image, x, y, bytesPerPixel));
    return row;
}

// How many pixels from `start` on equal the pixel at `start`, at most one packet's worth.
static int runLength(const std::vector<std::string>& row, size_t start) {
    size_t end = start + 1;
    while (end < row.size() && end - start < longestPacket && row[end] == row[start])
        ++end;
    return static_cast<int>(end - start);
}

// Packs one row: a run packet for every two or more equal neighbours, raw packets between them.
static void encodeRow(std::string& out, const std::vector<std::string>& row) {
    size_t x = 0;
    while (x < row.size()) {
        const int run = runLength(row, x);
        if (run >= 2) {
            out.push_back(static_cast<char>(0x80 | (run - 1)));
            out += row[x];
            x += run;
            continue;
        }
        size_t rawEnd = x + 1;
        while (rawEnd < row.size() && rawEnd - x < longestPacket && runLength(row, rawEnd) < 2)
            ++rawEnd;
        out.push_back(static_cast<char>(rawEnd - x - 1));
        for (; x < rawEnd; ++x)
            out += row[x];
    }
}

std::string encodeTga(const RgbaImage& image, int bitsPerPixel, TgaEncoding encoding) {
    const bool validSize =
        image.width > 0 && image.width <= 0xFFFF && image.height > 0 && image.height <= 0xFFFF &&
        image.pixels.size() == static_cast<size_t>(image.width) * image.height * 4;
    if ((bitsPerPixel != 24 && bitsPerPixel != 32) || !validSize)
        return "";
    const int bytesPerPixel = bitsPerPixel / 8;
    std::string out = header(image, bitsPerPixel, encoding);
    for (int y = image.height - 1; y >= 0; --y) {
        const std::vector<std::string> row = fileRow(image, y, bytesPerPixel);
        if (encoding == TgaEncoding::RunLength) {
            encodeRow(out, row);
        } else {
            for (const std::string& pixel : row)
                out += pixel;
        }
    }
    return out;
}
