// Reading the TGA files the asset maker writes.
#include "tests/assets/tga_reading.h"

#include "texture/texture.h"

#include <cstdlib>

Packets walkPackets(const std::string& file, size_t pixels, size_t bytesPerPixel) {
    Packets packets;
    for (size_t covered = 0; covered < pixels && packets.end < file.size();) {
        const int header = static_cast<std::uint8_t>(file[packets.end]);
        // The low seven bits give 1 to 128 pixels. With the high bit set, the packet repeats one
        // pixel value; otherwise it holds `count` pixels. With 3 bytes per pixel, 0x83 covers 4
        // pixels in 4 bytes and 0x02 covers 3 pixels in 10 bytes.
        const size_t count = (header & 0x7F) + 1;
        packets.headers.push_back(header);
        packets.end += 1 + (header & 0x80 ? 1 : count) * bytesPerPixel;
        covered += count;
    }
    return packets;
}

bool packetsStayInTheirRows(const std::vector<int>& headers, int width) {
    size_t covered = 0;
    for (int header : headers) {
        const size_t count = (header & 0x7F) + 1;
        // `covered % width` is the column where the packet starts. With width 10, a 3-pixel packet
        // starting at column 8 reaches 11 and crosses the row end.
        if (covered % width + count > size_t(width))
            return false;
        covered += count;
    }
    return true;
}

ReadTga readWithOurTgaReader(const std::string& path) {
    TgaImage image{};
    ReadTga read;
    // On refusal the default ReadTga, with zero sizes and empty pixels, is returned.
    if (!tgaReadImage(path.c_str(), &image))
        return read;
    read = {image.width, image.height, int(image.bpp), {}};
    const size_t bytesPerPixel = image.bpp / 8;
    // The reader's rows are taken from last to first so that the result is top-row-first. A 3-byte
    // pixel is given alpha 255.
    for (int y = image.height - 1; y >= 0; --y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = &image.data[(size_t(y) * image.width + x) * bytesPerPixel];
            read.rgba.insert(read.rgba.end(),
                             {p[0], p[1], p[2], bytesPerPixel == 4 ? p[3] : std::uint8_t(255)});
        }
    std::free(image.data);
    return read;
}

std::vector<std::uint8_t> storedPixels(const RgbaImage& image, int bits) {
    std::vector<std::uint8_t> pixels = image.pixels;
    // Only every fourth byte, the alpha, is changed, and only at 24 bits. Any other depth returns
    // an unchanged copy.
    for (size_t i = 3; bits == 24 && i < pixels.size(); i += 4)
        pixels[i] = 255;
    return pixels;
}
