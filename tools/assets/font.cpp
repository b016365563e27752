// Glyph strokes of the demo's font on a 4 x 6 grid, and setting text from them.
#include "tools/assets/font.h"

#include <vector>

namespace {

// A glyph is polylines on a grid 4 units wide and 6 tall, y downwards: each point is two digits
// "xy", points are separated by spaces and polylines by commas. A lone point is a dot.
struct Glyph {
    char character;
    const char* strokes;
};

const Glyph glyphs[] = {
    {'A', "06 01 10 30 41 46,03 43"},
    {'B', "06 00 30 41 42 33 03,33 44 45 36 06"},
    {'C', "41 30 10 01 05 16 36 45"},
    {'D', "00 30 41 45 36 06 00"},
    {'E', "40 00 06 46,03 33"},
    {'F', "40 00 06,03 33"},
    {'G', "41 30 10 01 05 16 36 45 43 23"},
    {'H', "00 06,40 46,03 43"},
    {'I', "00 20,10 16,06 26"},
    {'J', "20 40 45 36 16 05"},
    {'K', "00 06,40 13 03,13 46"},
    {'L', "00 06 46"},
    {'M', "06 00 23 40 46"},
    {'N', "06 00 46 40"},
    {'O', "10 30 41 45 36 16 05 01 10"},
    {'P', "06 00 30 41 42 33 03"},
    {'Q', "10 30 41 45 36 16 05 01 10,24 46"},
    {'R', "06 00 30 41 42 33 03,23 46"},
    {'S', "41 30 10 01 02 13 33 44 45 36 16 05"},
    {'T', "00 40,20 26"},
    {'U', "00 05 16 36 45 40"},
    {'V', "00 03 26 43 40"},
    {'W', "00 06 23 46 40"},
    {'X', "00 46,40 06"},
    {'Y', "00 23 40,23 26"},
    {'Z', "00 40 06 46"},
    {'0', "10 30 41 45 36 16 05 01 10,41 05"},
    {'1', "11 20 26,16 36"},
    {'2', "01 10 30 41 42 06 46"},
    {'3', "01 10 30 41 42 33 13,33 44 45 36 16 05"},
    {'4', "30 04 44,30 36"},
    {'5', "40 00 03 33 44 45 36 06"},
    {'6', "41 30 10 01 05 16 36 45 44 33 03"},
    {'7', "00 40 41 26"},
    {'8', "10 30 41 42 33 13 02 01 10,13 04 05 16 36 45 44 33"},
    {'9', "05 16 36 45 41 30 10 01 02 13 43"},
    {'.', "06"},
    {',', "06 15"},
    {'-', "03 23"},
    {'+', "13 33,22 24"},
    {'!', "00 04,06"},
    {'?', "01 10 30 41 42 23 24,26"},
    {'\'', "00 01"},
    {':', "02,05"},
    {'/', "06 40"},
    {'&', "46 01 10 20 31 22 05 16 26 44"},
};

const float spaceAdvance = 3;  // grid units
const float glyphGap = 1.6f;   // grid units between the boxes of neighbouring glyphs

const Glyph* findGlyph(char c) {
    for (const Glyph& glyph : glyphs)
        if (glyph.character == c) return &glyph;
    return nullptr;
}

bool isGridPoint(const char* p) { return p[0] >= '0' && p[0] <= '9' && p[1] >= '0' && p[1] <= '9'; }

// Leftmost and rightmost grid column that the glyph's points use.
void glyphColumns(const Glyph& glyph, int& left, int& right) {
    left = 4;
    right = 0;
    for (const char* p = glyph.strokes; *p; ++p)
        if (isGridPoint(p)) {
            left = std::min(left, p[0] - '0');
            right = std::max(right, p[0] - '0');
            ++p;
        }
}

float glyphAdvance(char c) {
    const Glyph* glyph = findGlyph(c);
    if (!glyph) return spaceAdvance;
    int left, right;
    glyphColumns(*glyph, left, right);
    return (right - left) + glyphGap;
}

// Stamps one glyph with its left column at `x` (pixels) and its top at `top`.
void stampGlyph(DistanceField& field, const Glyph& glyph, float x, float top,
                const TextStyle& style) {
    const float unit = style.height / 6;
    int left, right;
    glyphColumns(glyph, left, right);
    auto point = [&](const char* p) {
        const float gx = static_cast<float>(p[0] - '0' - left), gy = static_cast<float>(p[1] - '0');
        return Vec2{x + gx * unit + (6 - gy) * unit * style.slant, top + gy * unit};
    };
    const float radius = style.weight * style.height;
    std::vector<Vec2> line;
    auto stampLine = [&] {
        if (line.size() == 1) stampCapsule(field, line[0], line[0], radius);  // a dot
        for (size_t i = 1; i < line.size(); ++i) stampCapsule(field, line[i - 1], line[i], radius);
        line.clear();
    };
    for (const char* p = glyph.strokes;; ++p) {
        if (*p == ',' || *p == '\0') {
            stampLine();
            if (*p == '\0') break;
        } else if (isGridPoint(p)) {
            line.push_back(point(p));
            ++p;
        }
    }
}

}  // namespace

float textWidth(const std::string& text, const TextStyle& style) {
    if (text.empty()) return 0;
    float units = 0;
    for (char c : text) units += glyphAdvance(c);
    units -= glyphGap;
    return units * style.height / 6 + 2 * style.weight * style.height + style.height * style.slant;
}

void stampText(DistanceField& field, const std::string& text, Vec2 topLeft,
               const TextStyle& style) {
    const float unit = style.height / 6;
    float x = topLeft.x + style.weight * style.height;
    for (char c : text) {
        if (const Glyph* glyph = findGlyph(c)) stampGlyph(field, *glyph, x, topLeft.y, style);
        x += glyphAdvance(c) * unit;
    }
}

void stampCentredText(DistanceField& field, const std::string& text, float centreX, float top,
                      const TextStyle& style) {
    stampText(field, text, {centreX - textWidth(text, style) / 2, top}, style);
}
