// Encodes RGBA pictures as true-colour TGA files: uncompressed (type 2) or run-length (type 10).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture in memory: width × height pixels of red, green, blue, alpha, top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

enum class TgaEncoding { Raw, RunLength };

// The whole TGA file for `image` at 24 or 32 bits per pixel: no image ID, no colour map, zero
// origin, pixels stored blue, green, red (, alpha), bottom row first. At 24 bits the alpha is
// dropped. Run-length packets never cross a row. Returns "" for another depth or an empty image.
std::string encodeTga(const RgbaImage& image, int bitsPerPixel, TgaEncoding encoding);
