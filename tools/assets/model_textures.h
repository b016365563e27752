// The models' textures: procedural pictures and how each is stored as a TGA file.
#pragma once

#include "tools/assets/tga_writer.h"

#include <vector>

struct ModelTexture {
    const char* file;
    int bitsPerPixel;  // 24 or 32
    TgaEncoding encoding;
    RgbaImage (*paint)();
};

// Every texture that the two material libraries name, each painted the same on every call.
const std::vector<ModelTexture>& modelTextures();
