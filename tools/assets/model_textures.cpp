// The models' textures: procedural pictures and how each is stored as a TGA file.
#include "tools/assets/model_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// One texel in bytes; kept private to this file, as the pictures have a colour type of their own.
struct Rgba {
    int r, g, b, a;
};

}  // namespace

static RgbaImage blankImage(int width, int height) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    return image;
}

static void setPixel(RgbaImage& image, int x, int y, Rgba c) {
    std::uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
    const int channels[4] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(std::clamp(channels[i], 0, 255));
}

static Rgba mix(Rgba from, Rgba to, double t) {
    auto lerp = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return {lerp(from.r, to.r), lerp(from.g, to.g), lerp(from.b, to.b), lerp(from.a, to.a)};
}

// xorshift32 with a fixed seed: the same speckles on every run and every machine.
static std::uint32_t nextNoise(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Sixteen flat bands from violet through magenta to pale pink, crossed by diagonal Z stripes
// that are half transparent: long runs for the run-length encoder, and alpha in use.
static RgbaImage chrome() {
    RgbaImage image = blankImage(256, 256);
    const Rgba violet{40, 10, 90, 255}, magenta{225, 40, 200, 255}, pale{255, 225, 250, 255};
    for (int y = 0; y < 256; ++y) {
        const double band = (y / 16) / 15.0;
        const Rgba base =
            band < 0.5 ? mix(violet, magenta, band * 2) : mix(magenta, pale, band * 2 - 1);
        for (int x = 0; x < 256; ++x) {
            const bool stripe = ((x + y) / 24) % 4 == 0;
            setPixel(image, x, y, stripe ? Rgba{base.r / 2, base.g / 2, base.b / 2, 160} : base);
        }
    }
    return image;
}

// A checker of 14-pixel cells, cyan and magenta, brightening from left to right: every pixel of
// a row differs, as an uncompressed file suits. 126 pixels wide, so a row of 3-byte pixels is not
// a multiple of 4 bytes.
static RgbaImage halo() {
    RgbaImage image = blankImage(126, 126);
    const Rgba cyan{20, 200, 230, 255}, magenta{230, 30, 190, 255}, white{255, 255, 255, 255};
    for (int y = 0; y < 126; ++y)
        for (int x = 0; x < 126; ++x) {
            const Rgba cell = ((x / 14) + (y / 14)) % 2 == 0 ? cyan : magenta;
            setPixel(image, x, y, mix(cell, white, 0.5 * x / 125.0));
        }
    return image;
}

// Rows of feather chevrons in browns and teal with light speckles: runs of one colour broken by
// single odd pixels, so both run and raw packets occur.
static RgbaImage feathers() {
    RgbaImage image = blankImage(128, 128);
    const Rgba palette[] = {
        {120, 70, 40, 255}, {160, 100, 50, 255}, {40, 120, 130, 255}, {90, 50, 30, 255}};
    std::uint32_t noise = 0x9E3779B9u;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const int row = (y + std::abs(x - 64) / 2) / 8;
            Rgba colour = palette[row % 4];
            if (nextNoise(noise) % 7 == 0)
                colour = mix(colour, Rgba{255, 240, 200, 255}, 0.5);
            setPixel(image, x, y, colour);
        }
    return image;
}

// A radial orange-to-yellow gradient whose alpha falls off towards the corners.
static RgbaImage beak() {
    RgbaImage image = blankImage(64, 64);
    const Rgba yellow{255, 220, 60, 255}, orange{235, 110, 20, 128};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double distance = std::hypot(x - 31.5, y - 31.5) / std::hypot(31.5, 31.5);
            setPixel(image, x, y, mix(yellow, orange, distance));
        }
    return image;
}

const std::vector<ModelTexture>& modelTextures() {
    static const std::vector<ModelTexture> textures = {
        {"zarnek_chrome.tga", 32, TgaEncoding::RunLength, chrome},
        {"zarnek_halo.tga", 24, TgaEncoding::Raw, halo},
        {"fageln_feathers.tga", 24, TgaEncoding::RunLength, feathers},
        {"fageln_beak.tga", 32, TgaEncoding::Raw, beak},
    };
    return textures;
}
