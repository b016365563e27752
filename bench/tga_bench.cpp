// Benchmark: tgaReadImage against stb_image decoding the same large TGA files, in one process.
#include "bench/bench_timing.h"
#include "texture/texture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// A photo-like test image: flat colour spans of 1 to 48 pixels, with noisy stretches; or a flat
// one: spans of 200 to 3000 pixels without noise, the long runs of drawn pictures.
static std::vector<unsigned char> makePixels(int width, int height, int bytesPerPixel, bool flat) {
    std::vector<unsigned char> pixels(size_t(width) * height * bytesPerPixel);
    // The seed is fixed, so every run writes byte-identical files. The next values come from a
    // plain linear congruential step.
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    size_t i = 0;
    while (i < pixels.size()) {
        uint32_t r = next();
        // The span length comes from the bits above the lowest eight: 200 to 2999 pixels when
        // flat, 1 to 48 otherwise. For photo-like images, one span in four, where the low two bits
        // are zero, is noisy.
        size_t span = flat ? 200 + (r >> 8) % 2800 : 1 + (r >> 8) % 48;
        bool noisy = !flat && (r & 3) == 0;
        // Alpha 255 is written only for 4 bytes per pixel. The loop below may cut a span at the
        // buffer end, and i advances one byte per channel.
        unsigned char colour[4] = {static_cast<unsigned char>(r >> 12),
                                   static_cast<unsigned char>(r >> 20),
                                   static_cast<unsigned char>(r >> 26), 255};
        for (size_t k = 0; k < span && i < pixels.size(); ++k) {
            uint32_t noise = noisy ? next() : 0;
            for (int c = 0; c < bytesPerPixel; ++c, ++i)
                pixels[i] = static_cast<unsigned char>(colour[c] + ((noise >> (8 * c)) & 7));
        }
    }
    return pixels;
}

// Run-length packets: runs of two or more equal pixels become run packets, the rest raw ones.
static std::vector<unsigned char> encodeRunLength(const std::vector<unsigned char>& pixels,
                                                  int bytesPerPixel) {
    std::vector<unsigned char> out;
    size_t count = pixels.size() / bytesPerPixel, i = 0;
    auto same = [&](size_t a, size_t b) {
        for (int c = 0; c < bytesPerPixel; ++c)
            if (pixels[a * bytesPerPixel + c] != pixels[b * bytesPerPixel + c]) return false;
        return true;
    };
    while (i < count) {
        size_t run = 1;
        while (i + run < count && run < 128 && same(i, i + run)) ++run;
        if (run >= 2) {
            // In a run packet's header the high bit is set and the low seven bits hold count − 1,
            // so 127 + run encodes a run of 5 as 132. A single pixel of the run follows the
            // header.
            out.push_back(static_cast<unsigned char>(127 + run));
            out.insert(out.end(), &pixels[i * bytesPerPixel], &pixels[(i + 1) * bytesPerPixel]);
            i += run;
            continue;
        }
        size_t raw = 1;
        // A raw stretch stops before any pixel that begins an equal pair, leaving the pair to a
        // run packet. For A B C C the stretch is A B, with header 1, and C C becomes a run. Both
        // packet kinds are capped at 128 pixels and may cross row ends.
        while (i + raw < count && raw < 128 && !(i + raw + 1 < count && same(i + raw, i + raw + 1)))
            ++raw;
        out.push_back(static_cast<unsigned char>(raw - 1));
        out.insert(out.end(), &pixels[i * bytesPerPixel], &pixels[(i + raw) * bytesPerPixel]);
        i += raw;
    }
    return out;
}

static long writeTga(const std::string& path, int width, int height, int bpp, bool runLength,
                     bool flat) {
    std::vector<unsigned char> pixels = makePixels(width, height, bpp / 8, flat);
    if (runLength) pixels = encodeRunLength(pixels, bpp / 8);
    // Byte 2 is the TGA image type: 10 for run-length true colour, 2 for uncompressed. The other
    // bytes stay zero, so there is no ID field and no colour map.
    unsigned char header[18] = {0, 0, static_cast<unsigned char>(runLength ? 10 : 2)};
    // Width and height are stored little-endian: 2048 becomes 0x00 followed by 0x08.
    header[12] = width & 255;
    header[13] = width >> 8;
    header[14] = height & 255;
    header[15] = height >> 8;
    header[16] = static_cast<unsigned char>(bpp);
    header[17] = 0x20;  // top-left origin, so that stb_image does not flip the rows
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "tga_bench: can't write %s\n", path.c_str());
        std::exit(1);
    }
    std::fwrite(header, 1, 18, file);
    std::fwrite(pixels.data(), 1, pixels.size(), file);
    // After the writes, ftell gives the file size: 18 header bytes plus the pixel data.
    long size = std::ftell(file);
    std::fclose(file);
    return size;
}

static void compare(const std::string& folder, int bpp, bool runLength, bool flat) {
    const int width = 2048, height = 2048;
    std::string label = std::to_string(bpp) + "-bit " + (runLength ? "run-length" : "raw") +
                        (flat ? ", flat" : ", photo-like");
    std::string path = folder + "/bench.tga";
    long size = writeTga(path, width, height, bpp, runLength, flat);
    bool same = true;
    // Each side takes the shortest of five decodes, each including reading the file; any failure
    // ends the benchmark.
    double ours = bestSeconds(5, [&] {
        TgaImage image = {};
        if (!tgaReadImage(path.c_str(), &image)) std::exit(1);
        std::free(image.data);
    });
    double peer = bestSeconds(5, [&] {
        int w, h, components;
        unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &components, 0);
        if (!pixels) std::exit(1);
        stbi_image_free(pixels);
    });
    // Correctness is checked in a separate pass after timing. With 0 requested components,
    // stb_image returns the file's own channel count, so a match over width × height × bpp/8 bytes
    // (12,582,912 at 24-bit) means both readers give the same layout and channel order.
    TgaImage image = {};
    int w, h, components;
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &components, 0);
    same = tgaReadImage(path.c_str(), &image) && pixels &&
           std::equal(image.data, image.data + size_t(width) * height * bpp / 8, pixels);
    std::free(image.data);
    stbi_image_free(pixels);
    std::printf("%-29s %4dx%-4d %7.1f MB  %7.1f ms  %7.1f ms  %6.2f%s\n", label.c_str(), width,
                height, size / 1e6, ours * 1e3, peer * 1e3, ours / peer,
                same ? "" : "  (pixels differ!)");
    // One line of the summary table that bench/run gathers from every benchmark.
    std::printf("row: | tgaReadImage, %dx%d %s | stb_image, same file | %.1f ms | %.1f ms | "
                "%.2fx | %s |\n", width, height, label.c_str(), ours * 1e3, peer * 1e3,
                ours / peer, !runLength ? "<= 1.0x" : flat ? "<= 0.5x" : "none given");
    std::remove(path.c_str());
}

int main(int argc, char** argv) {
    std::string folder = argc > 1 ? argv[1] : ".";
    std::printf("%-29s %9s %10s  %10s  %10s  %6s\n", "TGA file", "size", "bytes", "tgaRead",
                "stb_image", "ratio");
    // This makes six files in all: each depth as raw, as photo-like run-length and as flat
    // run-length. Raw files are always photo-like.
    for (int bpp : {24, 32}) {
        compare(folder, bpp, false, false);
        compare(folder, bpp, true, false);
        compare(folder, bpp, true, true);
    }
    return 0;
}
