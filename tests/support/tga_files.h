// Small TGA files made in memory, for tests of the readers that take them.
#pragma once

#include <string>

// An 18-byte TGA header of the given image type, size and depth, with no image ID or colour map.
std::string tgaHeader(int type, int width, int height, int bitsPerPixel);

// An uncompressed TGA image in which every pixel is `pixel`, given as the file stores it: three
// bytes (blue, green, red) make a 24-bit image, four (with alpha) a 32-bit one.
std::string solidTga(int width, int height, const std::string& pixel);
