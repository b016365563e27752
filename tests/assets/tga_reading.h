// Reading the TGA files the asset maker writes: with the demo's reader, and packet by packet.
#pragma once

#include "tools/assets/tga_writer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The run-length packets of a TGA file with an 18-byte header: each packet header, and where
// the packets end. Walking stops at the file's end or once `pixels` pixels are covered.
struct Packets {
    std::vector<int> headers;
    size_t end = 18;
};

Packets walkPackets(const std::string& file, size_t pixels, size_t bytesPerPixel);

// Whether every packet stays within one row of `width` pixels.
bool packetsStayInTheirRows(const std::vector<int>& headers, int width);

// The pixels the demo's TGA reader gives for a file, as top-row-first RGBA; empty when it
// refuses the file.
struct ReadTga {
    int width = 0, height = 0, bits = 0;
    std::vector<std::uint8_t> rgba;
};

ReadTga readWithOurTgaReader(const std::string& path);

// What a picture looks like once stored at `bits`: at 24 bits every pixel is opaque.
std::vector<std::uint8_t> storedPixels(const RgbaImage& image, int bits);
