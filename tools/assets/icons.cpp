// The menu icon, drawn from the demo's own leaf picture: the leaf on a tile of the demo's night
// purple, at each size a desktop asks for, written as FOLDER/NxN/apps/velkor.png (the layout of
// the hicolor icon theme).
#include "tools/assets/assets.h"
#include "tools/assets/palette.h"
#include "tools/assets/picture_files.h"

#include <SFML/Graphics/Image.hpp>

#include <cstdio>
#include <filesystem>
#include <system_error>

static const int iconSizes[] = {48, 128, 256};

// The picture as a canvas, read back from the data folder so that the icon shows what the demo
// shows.
static bool readPicture(const std::string& path, Canvas& canvas) {
    sf::Image image;
    if (!image.loadFromFile(path)) {
        std::fprintf(stderr, "velkor-assets: cannot read %s for the icon\n", path.c_str());
        return false;
    }
    canvas = makeCanvas(image.getSize().x, image.getSize().y, palette::clear);
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const sf::Color c = image.getPixel(x, y);
            canvas.at(x, y) = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
        }
    return true;
}

// The source pixels whose centres fall in the square of the target pixel (x, y), averaged with
// their alpha as weight so that transparent pixels lend no colour to the edge.
static Rgba areaAverage(const Canvas& source, float step, int x, int y) {
    float r = 0, g = 0, b = 0, a = 0;
    int count = 0;
    for (int sy = static_cast<int>(y * step); sy < static_cast<int>((y + 1) * step); ++sy)
        for (int sx = static_cast<int>(x * step); sx < static_cast<int>((x + 1) * step); ++sx) {
            const Rgba& p = source.at(sx, sy);
            r += p.r * p.a, g += p.g * p.a, b += p.b * p.a, a += p.a;
            ++count;
        }
    if (a <= 0)
        return palette::clear;
    return {r / a, g / a, b / a, a / count};
}

static Canvas drawIcon(const Canvas& leaf, int size) {
    Canvas icon = makeCanvas(size, size, palette::clear);
    const float half = size * 0.5f;
    fillShape(
        icon, 0, 0, size, size,
        [&](float x, float y) {
            return roundedBoxDistance({x, y}, {half, half}, {half - 0.5f, half - 0.5f},
                                      size / 6.0f);
        },
        [&](float, float y) { return mix(palette::night, palette::black, y / size); });
    const float step = static_cast<float>(leaf.width) / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Rgba colour = areaAverage(leaf, step, x, y);
            blendPixel(icon.at(x, y), withAlpha(colour, 1), colour.a);
        }
    return icon;
}

bool makeIcons(const std::string& dataFolder, const std::string& iconFolder) {
    Canvas leaf;
    if (!readPicture(dataFolder + "/cannabis_leaf.png", leaf))
        return false;
    if (leaf.width != leaf.height || leaf.width < iconSizes[2]) {
        std::fprintf(stderr,
                     "velkor-assets: cannabis_leaf.png is not a square of at least %d "
                     "pixels, which the icon is drawn from\n",
                     iconSizes[2]);
        return false;
    }
    for (int size : iconSizes) {
        const std::string sized = std::to_string(size);
        const std::string folder = iconFolder + "/" + sized + "x" + sized + "/apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            std::fprintf(stderr, "velkor-assets: cannot make %s: %s\n", folder.c_str(),
                         error.message().c_str());
            return false;
        }
        if (!writePicture(drawIcon(leaf, size), folder, "velkor.png"))
            return false;
    }
    return true;
}
