// Small TGA files made in memory.
#include "tests/support/tga_files.h"

std::string tgaHeader(int type, int width, int height, int bitsPerPixel) {
    // The zero bytes leave the ID length and colour map type at 0, and the image descriptor at 0.
    std::string bytes(18, '\0');
    bytes[2] = static_cast<char>(type);
    // Width and height are stored low byte first; for example, width 300 gives bytes 44 and 1.
    bytes[12] = static_cast<char>(width & 255);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 255);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = static_cast<char>(bitsPerPixel);
    return bytes;
}

std::string solidTga(int width, int height, const std::string& pixel) {
    // The depth follows from the pixel's length: 3 bytes give 24 bits and 4 bytes give 32 bits.
    std::string bytes = tgaHeader(2, width, height, static_cast<int>(pixel.size()) * 8);
    for (int i = 0; i < width * height; ++i)
        bytes += pixel;
    return bytes;
}
