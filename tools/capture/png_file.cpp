// PNG files of frames, through libpng's in-memory writer so that every failed write is seen.
#include "tools/capture/capture.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

std::string writeError(const std::string& path) {
    return "cannot write " + path + ": " + std::strerror(errno ? errno : EIO);
}

std::string frameFileName(const std::string& folder, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "/%06d.png", frame);
    return folder + name;
}

// Drops the alpha of opaque pixels: the frames hold none worth keeping.
static std::vector<std::uint8_t> rgbOf(const std::uint8_t* rgba, std::size_t pixels) {
    std::vector<std::uint8_t> rgb(pixels * 3);
    for (std::size_t i = 0; i < pixels; ++i)
        std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);
    return rgb;
}

std::vector<std::uint8_t> encodePng(const std::uint8_t* rgba, unsigned width, unsigned height) {
    const std::vector<std::uint8_t> rgb = rgbOf(rgba, static_cast<std::size_t>(width) * height);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr))
        return {};
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr))
        return {};
    bytes.resize(size);
    return bytes;
}

// Encoding and writing stay apart: the file is written whole under a temporary name and renamed,
// so that an interrupted run keeps every frame file that is complete and none that is not.
std::string writePng(const std::string& path, const std::uint8_t* rgba, unsigned width,
                     unsigned height) {
    const std::vector<std::uint8_t> png = encodePng(rgba, width, height);
    if (png.empty())
        return "cannot encode " + path + " as PNG";
    return writeWholeFile(path, png);
}
