// Canvases to 8-bit picture files: JPEG through libjpeg-turbo, PNG through SFML's own writer;
// neither needs a display, and both give the same bytes for the same pixels.
#include "tools/assets/picture_files.h"

#include <turbojpeg.h>
#include <SFML/Graphics/Image.hpp>

#include <cstdio>

// Turns a canvas into an 8-bit picture file on disk, choosing JPEG or PNG from the file name.
// writePicture picks the format. Both paths first flatten the canvas's float pixels through
// canvasBytes into interleaved bytes. In that step toByte clamps each channel to 0..1, scales it
// by 255 and rounds half up, so 0.5 becomes 128. JPEG then goes through a TurboJPEG compressor and
// writeBytes, and PNG through an sf::Image. Every failure returns false.
static unsigned char toByte(float v) { return static_cast<unsigned char>(clamp01(v) * 255 + 0.5f); }

static std::vector<unsigned char> canvasBytes(const Canvas& canvas, bool withAlpha) {
    const size_t channels = withAlpha ? 4 : 3;
    // The buffer holds one byte per channel per pixel in canvas order, so four pixels at three
    // channels take 12 bytes.
    std::vector<unsigned char> bytes(canvas.pixels.size() * channels);
    unsigned char* out = bytes.data();
    for (const Rgba& pixel : canvas.pixels) {
        out[0] = toByte(pixel.r);
        out[1] = toByte(pixel.g);
        out[2] = toByte(pixel.b);
        if (withAlpha) out[3] = toByte(pixel.a);
        out += channels;
    }
    return bytes;
}

static bool writeBytes(const std::string& path, const unsigned char* bytes, unsigned long size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "velkor-assets: cannot create %s\n", path.c_str());
        return false;
    }
    // Both fwrite and fclose are checked, because buffered bytes can still fail to reach the file
    // when it is closed; either failure gives the same message.
    const bool written = std::fwrite(bytes, 1, size, file) == size;
    if (std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "velkor-assets: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// Quality 90 with 4:2:0 chroma and the exact integer DCT, whose output does not depend on
// which SIMD unit the machine has.
static bool writeJpeg(const Canvas& canvas, const std::string& path) {
    const std::vector<unsigned char> rgb = canvasBytes(canvas, false);
    tjhandle compressor = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // With no compressor the result is forced to -1 so the error path runs. A pitch of 0 lets
    // TurboJPEG take each row as width times three bytes.
    const int result = compressor
                           ? tjCompress2(compressor, rgb.data(), canvas.width, 0, canvas.height,
                                         TJPF_RGB, &jpeg, &size, TJSAMP_420, 90, TJFLAG_ACCURATEDCT)
                           : -1;
    if (result != 0)
        std::fprintf(stderr, "velkor-assets: cannot encode %s: %s\n", path.c_str(),
                     tjGetErrorStr2(compressor));
    // The short-circuit skips creating the file when encoding failed; the buffer and compressor
    // are released on both paths afterwards.
    const bool written = result == 0 && writeBytes(path, jpeg, size);
    tjFree(jpeg);
    if (compressor) tjDestroy(compressor);
    return written;
}

bool writePicture(const Canvas& canvas, const std::string& folder, const std::string& name) {
    const std::string path = folder + "/" + name;
    // The name must be longer than the four-character suffix, so a name of just ".jpg", or one
    // ending in ".JPG", goes the PNG way.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0)
        return writeJpeg(canvas, path);
    const std::vector<unsigned char> rgba = canvasBytes(canvas, true);
    sf::Image image;
    // The byte buffer must hold width times height RGBA pixels, which canvasBytes gives when the
    // canvas's pixel count matches its size.
    image.create(canvas.width, canvas.height, rgba.data());
    return image.saveToFile(path);
}
