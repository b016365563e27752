// The contact sheet: a thumbnail of the middle of every scene, labelled with the scene's number.
#include "tools/capture/capture.h"

#include "scenes/scene_rules.h"

#include <algorithm>

// Five columns by two rows gives ten cells, one per scene from 1 to 10 (the only scenes
// isMiddleOfScene accepts); addThumbnail puts scene s in cell s - 1, filling the top row first.
static constexpr unsigned columns = 5;
static constexpr unsigned rows = 2;
static constexpr unsigned cellWidth = 320;
static constexpr unsigned gap = 8;
static constexpr std::uint8_t ground[3] = {24, 20, 32};

// Digits 0 to 9 in 5 x 7 pixels, one row per byte, the leftmost pixel in bit 4.
static constexpr std::uint8_t digitRows[10][7] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}};
static constexpr unsigned digitScale = 4;  // sheet pixels per font pixel

ContactSheet makeContactSheet(unsigned frameWidth, unsigned frameHeight) {
    ContactSheet sheet;
    sheet.frameWidth = frameWidth;
    sheet.frameHeight = frameHeight;
    sheet.cellWidth = cellWidth;
    // The cell keeps the frame's aspect ratio, truncated: a 1280 x 720 frame gives 320 * 720 /
    // 1280 = 180. The max keeps a very wide frame from giving cells zero rows high.
    sheet.cellHeight = std::max(1u, cellWidth * frameHeight / frameWidth);
    // With 180-row cells the sheet is 5 * 320 + 6 * 8 = 1648 wide and 2 * 180 + 3 * 8 = 384 high,
    // a gap on every side of every cell.
    sheet.width = columns * cellWidth + (columns + 1) * gap;
    sheet.height = rows * sheet.cellHeight + (rows + 1) * gap;
    // Every byte starts at 255, so alpha stays opaque while the loop below paints only the colour
    // bytes with the ground.
    sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 255);
    for (std::size_t pixel = 0; pixel < sheet.rgba.size(); pixel += 4)
        std::copy_n(ground, 3, &sheet.rgba[pixel]);
    return sheet;
}

// A scene's middle lies half its nominal length after its first frame.
bool isMiddleOfScene(int scene, int framesIntoScene, double step) {
    if (scene < 1 || scene > 10)
        return false;
    const double half = sceneLength(scene) / 2.0;
    // True for the one frame whose time span from framesIntoScene * step up to the next frame
    // contains the half. With half 5.0 and step 1/60, frame 299 gives 300/60 = 5.0 >= 5 and 299/60
    // < 5, so it is chosen; frame 300 fails the second test.
    return (framesIntoScene + 1) * step >= half && framesIntoScene * step < half;
}

// Rows are sheet.width pixels of 4 bytes each; the caller keeps x and y inside the sheet.
static std::uint8_t* sheetPixel(ContactSheet& sheet, unsigned x, unsigned y) {
    return &sheet.rgba[(static_cast<std::size_t>(y) * sheet.width + x) * 4];
}

// Each thumbnail pixel is the mean of the frame pixels its area covers.
static void shrinkInto(ContactSheet& sheet, unsigned left, unsigned top,
                       const std::vector<std::uint8_t>& rgba) {
    for (unsigned y = 0; y < sheet.cellHeight; ++y) {
        const unsigned y0 = y * sheet.frameHeight / sheet.cellHeight;
        // The max gives every thumbnail row at least one source row, even if the cell is taller
        // than the frame. With 720 frame rows and 180 cell rows, row 0 averages rows 0 to 3; with
        // 1280 columns into 320, four columns, so 16 pixels.
        const unsigned y1 = std::max(y0 + 1, (y + 1) * sheet.frameHeight / sheet.cellHeight);
        for (unsigned x = 0; x < sheet.cellWidth; ++x) {
            const unsigned x0 = x * sheet.frameWidth / sheet.cellWidth;
            const unsigned x1 = std::max(x0 + 1, (x + 1) * sheet.frameWidth / sheet.cellWidth);
            unsigned sum[3] = {0, 0, 0};
            // The frame is read as frameHeight rows of frameWidth RGBA pixels from the top, its
            // alpha ignored.
            for (unsigned sy = y0; sy < y1; ++sy)
                for (unsigned sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 3; ++c)
                        sum[c] +=
                            rgba[(static_cast<std::size_t>(sy) * sheet.frameWidth + sx) * 4 + c];
            // Never zero, since both spans are at least one by the max above.
            const unsigned count = (y1 - y0) * (x1 - x0);
            std::uint8_t* out = sheetPixel(sheet, left + x, top + y);
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>(sum[c] / count);
        }
    }
}

static void fillBox(ContactSheet& sheet, unsigned left, unsigned top, unsigned width,
                    unsigned height, const std::uint8_t (&colour)[3]) {
    // Clipped to the sheet, so a box near the edge is cut off rather than written past it.
    for (unsigned y = top; y < top + height && y < sheet.height; ++y)
        for (unsigned x = left; x < left + width && x < sheet.width; ++x)
            std::copy_n(colour, 3, sheetPixel(sheet, x, y));
}

// The scene's number in white on a black box at the thumbnail's top left corner.
static void drawLabel(ContactSheet& sheet, unsigned left, unsigned top, int scene) {
    static constexpr std::uint8_t black[3] = {0, 0, 0};
    static constexpr std::uint8_t white[3] = {255, 255, 255};
    const std::string digits = std::to_string(scene);
    // Each digit takes 5 font columns plus one blank, 24 sheet pixels. The box drops the last
    // digit's blank column: for "10" it is 2 * 24 + 16 - 4 = 60 wide and 7 * 4 + 16 = 44 high.
    const unsigned advance = 6 * digitScale;
    const unsigned padding = 2 * digitScale;
    fillBox(sheet, left, top,
            static_cast<unsigned>(digits.size()) * advance + 2 * padding - digitScale,
            7 * digitScale + 2 * padding, black);
    for (std::size_t d = 0; d < digits.size(); ++d) {
        const auto& glyph = digitRows[digits[d] - '0'];
        const unsigned glyphLeft = left + padding + static_cast<unsigned>(d) * advance;
        for (unsigned row = 0; row < 7; ++row)
            for (unsigned column = 0; column < 5; ++column)
                if (glyph[row] & (0x10 >> column))
                    fillBox(sheet, glyphLeft + column * digitScale,
                            top + padding + row * digitScale, digitScale, digitScale, white);
    }
}

void addThumbnail(ContactSheet& sheet, int scene, const std::vector<std::uint8_t>& rgba) {
    // Scene 7 gives cell 6, column 1 of row 1: left = 8 + 328 = 336 and, with 180-row cells, top =
    // 8 + 188 = 196.
    const unsigned cell = static_cast<unsigned>(scene - 1);
    const unsigned left = gap + (cell % columns) * (sheet.cellWidth + gap);
    const unsigned top = gap + (cell / columns) * (sheet.cellHeight + gap);
    shrinkInto(sheet, left, top, rgba);
    // Drawn after the thumbnail so the label lies on top of it.
    drawLabel(sheet, left, top, scene);
}

std::string writeContactSheet(const ContactSheet& sheet, const std::string& path) {
    // Returns whatever writePng reports for the sheet's pixels.
    return writePng(path, sheet.rgba.data(), sheet.width, sheet.height);
}
