// Full pictures behind and over the scenes: the leafy background, the graffiti wall, the shop
// sign, the black screen and the filter laid over every frame.
#include "tools/assets/font.h"
#include "tools/assets/leaf_shape.h"
#include "tools/assets/lettering.h"
#include "tools/assets/noise.h"
#include "tools/assets/palette.h"
#include "tools/assets/pictures.h"

namespace {

// Draws the full-frame pictures: a leafy background, a graffiti brick wall, a round shop sign, a
// plain black screen and a filter overlay. Each public function makes a canvas and layers paint
// onto it in order, so later steps cover earlier ones. Text is stamped into a distance field and
// then painted with a Lettering look. The wall's pieces and tags use the spray look built here
// around the dark ink colour. Random values come from fixed seeds, such as a brick's row and
// column or a piece's left edge.
const Rgba ink{0.05f, 0.02f, 0.08f, 1};

// Bricks in rows of 48 pixels, 128 wide, every other row shifted by half a brick.
Rgba brickColour(float x, float y) {
    const int row = static_cast<int>(y / 48);
    // Odd rows add half a brick before dividing. At x = 10 on row 1 the pixel sits 74 into column
    // 0, while on row 0 it sits 10 into column 0.
    const float shiftedX = x + (row % 2) * 64;
    const int column = static_cast<int>(shiftedX / 128);
    const float inX = shiftedX - column * 128, inY = y - row * 48;
    const float grit =
        0.6f * valueNoise(x / 9, y / 9, 1024, 7) + 0.4f * valueNoise(x / 3, y / 3, 2048, 8);
    // This is the distance from the pixel to the nearest edge of its own brick. Below 1.5 it is
    // all mortar, above 3.5 all brick, blended in between.
    const float mortarDistance = std::min(std::min(inX, 128 - inX), std::min(inY, 48 - inY));
    // The seed depends only on row and column, so every pixel of a brick gets the same tone.
    Random random{static_cast<uint64_t>(row * 977 + column)};
    const float tone = nextBetween(random, 0.8f, 1.15f);
    Rgba brick = scaled(Rgba{0.36f, 0.2f, 0.3f, 1}, tone * (0.8f + 0.4f * grit));
    brick = mix(brick, scaled(brick, 1.25f), smoothStep(8, 2, inY));  // lit top edge
    const Rgba mortar = scaled(Rgba{0.16f, 0.13f, 0.17f, 1}, 0.8f + 0.4f * grit);
    return mix(mortar, brick, smoothStep(1.5f, 3.5f, mortarDistance));
}

struct GraffitiPiece {
    const char* word;
    float left;
    Lettering look;
};

// Spray paint: no glow, a deep shadow, a thick outline.
Lettering sprayed(Rgba fill, float shadowOffset, float outlineWidth) {
    Lettering look{};
    look.glow = palette::clear;
    look.glowRadius = 1;
    look.shadow = withAlpha(palette::black, 0.8f);
    look.shadowOffset = shadowOffset;
    look.outline = ink;
    look.outlineWidth = outlineWidth;
    look.light = scaled(fill, 1.25f);
    look.top = fill;
    look.bottom = scaled(fill, 0.7f);
    return look;
}

Lettering graffiti(Rgba light, Rgba top, Rgba bottom) {
    // Starts from the spray look with a 14-pixel shadow and a 9-pixel outline, then swaps in
    // separate light and bottom colours.
    Lettering look = sprayed(top, 14, 9);
    look.light = light;
    look.bottom = bottom;
    return look;
}

void sprayPiece(Canvas& wall, const GraffitiPiece& piece) {
    const TextStyle style{190, 0.12f, 0.2f};
    const float top = 200;
    DistanceField field = makeDistanceField(wall.width, wall.height, 24);
    stampText(field, piece.word, {piece.left, top}, style);
    // Paint runs down from the bottom of the letters.
    Random random{static_cast<uint64_t>(piece.left)};
    const float width = textWidth(piece.word, style);
    const float bottom = top + style.height;
    // Only accepted drips advance the count. A random x whose field distance on the letters'
    // bottom line is above -4 is drawn again, so the loop goes on until ten drips land inside
    // strokes.
    for (int drip = 0; drip < 10;) {
        const float x = piece.left + nextBetween(random, 0.02f, 0.98f) * width;
        if (fieldDistance(field, x, bottom) > -4) continue;  // runs start inside a stroke
        // Each drip is a capsule of radius 5, 30 to 110 pixels long, stamped into the letters' own
        // field, so it is painted together with the letters.
        stampCapsule(field, {x, bottom}, {x, bottom + nextBetween(random, 30, 110)}, 5);
        ++drip;
    }
    paintLettering(wall, field, piece.look, top, style.height);
}

void sprayTag(Canvas& wall, const char* text, Vec2 topLeft, float height, Rgba colour) {
    // Each tag gets its own field and look, independent of the pieces.
    DistanceField field = makeDistanceField(wall.width, wall.height, 8);
    const TextStyle style{height, 0.08f, 0.3f};
    stampText(field, text, topLeft, style);
    paintLettering(wall, field, sprayed(colour, 3, 3), topLeft.y, height);
}

Rgba sunburst(float x, float y) {
    // Centred on (360, 360). sin(angle * 12) changes sign 24 times around the circle, giving
    // twelve magenta and twelve purple rays. Radius is normalised by 350: it is gold up to 0.1,
    // rays past 0.45, and night mixed in by 35% of the radius. At the sign's edge, 356 pixels out,
    // that is about 36%.
    const float angle = std::atan2(y - 360, x - 360);
    const float rays = std::sin(angle * 12);
    const float radius = length({x - 360, y - 360}) / 350;
    const Rgba ray = mix(palette::magenta, palette::purple, smoothStep(-0.08f, 0.08f, rays));
    return mix(mix(palette::gold, ray, smoothStep(0.1f, 0.45f, radius)), palette::night,
               0.35f * radius);
}

void drawShopBanner(Canvas& canvas) {
    auto banner = [](float x, float y) {
        // The box is centred on (360, 540) with half sizes 250 by 56, so it spans x 110..610 and y
        // 484..596. The fill box adds the 5-pixel outline, and the gradient's (y - 484) / 112 runs
        // from 0 at its top to 1 at its bottom.
        return roundedBoxDistance({x, y}, {360, 540}, {250, 56}, 20);
    };
    fillOutlined(canvas, 105, 480, 615, 600, banner, 5, palette::gold, [](float, float y) {
        return mix(palette::night, palette::black, (y - 484) / 112);
    });
    DistanceField field = makeDistanceField(720, 720, 16);
    const TextStyle style{72, 0.11f, 0.14f};
    // The text top of 504 plus the 72-pixel height ends at 576, inside the banner's 484..596 span.
    stampCentredText(field, "SHOPPEN", 360, 504, style);
    const Lettering look = chromeLettering(Rgba{0.95f, 1, 0.85f, 1}, palette::lime,
                                           palette::forest, withAlpha(palette::leaf, 0.5f));
    paintLettering(canvas, field, look, 504, style.height);
}

}  // namespace

Canvas drawWeedBackground() {
    Canvas canvas = makeCanvas(1280, 720, palette::black);
    paintEvery(canvas, [](float x, float y) {
        const Rgba sky = mix(palette::night, palette::forest, y / 720);
        // Dividing the x offset by 1.6 stretches the purple glow into an ellipse 1.6 times wider
        // than tall. It fades out at 520 pixels vertically and 832 horizontally, and squaring it
        // keeps it soft toward the edge.
        const float glow = 1 - clamp01(length({(x - 640) / 1.6f, y - 360}) / 520);
        return mix(sky, palette::purple, 0.6f * glow * glow);
    });
    // Leaf bases range past the canvas edges, so some leaves are cut off. The black rim keeps
    // these background leaves dim.
    Random random{2024};
    LeafLook faint = greenLeafLook();
    faint.rim = palette::black;
    for (int i = 0; i < 28; ++i) {
        const Vec2 base{nextBetween(random, -60, 1340), nextBetween(random, 60, 880)};
        const float unit = nextBetween(random, 14, 44);
        const float angle = nextBetween(random, -0.9f, 0.9f);
        drawLeaf(canvas, base, unit, angle, faint, nextBetween(random, 0.12f, 0.3f));
    }
    return canvas;
}

Canvas drawWallPicture() {
    // The wall is three times 1280 wide, and the three pieces start 1260 pixels apart.
    Canvas wall = makeCanvas(3840, 720, palette::black);
    paintEvery(wall, brickColour);
    const GraffitiPiece pieces[] = {
        {"ZARNEK", 110, graffiti(Rgba{0.95f, 1, 0.8f, 1}, palette::lime, palette::leaf)},
        {"VELKOR", 1370, graffiti(Rgba{1, 0.9f, 1, 1}, palette::magenta, palette::purple)},
        {"PLOVIK", 2630, graffiti(Rgba{1, 1, 0.85f, 1}, palette::gold, palette::magenta)},
    };
    for (const GraffitiPiece& piece : pieces) sprayPiece(wall, piece);
    sprayTag(wall, "CREW", {930, 470}, 70, palette::magenta);
    sprayTag(wall, "PARTY EDITION", {1900, 590}, 54, palette::lime);
    sprayTag(wall, "CREW", {3450, 470}, 70, palette::lime);
    sprayTag(wall, "ZARNEK + PLOVIK", {250, 600}, 48, palette::gold);
    sprayTag(wall, "VELKOR 2026", {2000, 70}, 48, palette::magenta);
    drawLeaf(wall, {1270, 660}, 60, 0.25f, greenLeafLook(), 0.95f);
    drawLeaf(wall, {3720, 700}, 34, -0.3f, greenLeafLook(), 0.9f);
    drawLeaf(wall, {640, 170}, 26, 0.5f, greenLeafLook(), 0.9f);
    return wall;
}

Canvas drawShopPicture() {
    Canvas canvas = makeCanvas(720, 720, palette::clear);
    auto sign = [](float x, float y) { return circleDistance({x, y}, {360, 360}, 356); };
    fillShape(canvas, 0, 0, 720, 720, sign, [](float x, float y) {
        const float r = length({x - 360, y - 360});
        // Layers by distance from the centre: a lime rim beyond 334, a gold ring between 318 and
        // 326, and the sunburst inside. The shape limits all of it to the 356 circle.
        if (r > 334) return palette::lime;
        if (r > 318 && r < 326) return palette::gold;
        return sunburst(x, y);
    });
    auto window = [](float x, float y) { return circleDistance({x, y}, {360, 290}, 168); };
    // The window darkens from night to black, reaching black 170 pixels out, just past its 168
    // radius.
    fillShape(canvas, 0, 0, 720, 720, window, [](float x, float y) {
        return mix(palette::night, palette::black, clamp01(length({x - 360, y - 290}) / 170));
    });
    drawLeaf(canvas, {360, 381}, 52, 0, greenLeafLook(), 1);
    drawShopBanner(canvas);
    return canvas;
}

// Fully opaque, unlike the filter, which is mostly clear.
Canvas drawBlackScreen() { return makeCanvas(1280, 720, Rgba{0, 0, 0, 1}); }

Canvas drawFilterPicture() {
    Canvas canvas = makeCanvas(1280, 720, palette::clear);
    // The order matters: tint first, then scanlines, then the vignette, each painted over the
    // last.
    paintEvery(canvas, solidPaint(withAlpha(palette::magenta, 0.05f)));  // a slight grade
    // Every third row darker, like the gaps between a monitor's scanlines.
    auto scanline = [](float, float y) { return static_cast<int>(y) % 3 == 2 ? 1.0f : 0.0f; };
    paintRegion(canvas, 0, 0, 1280, 720, scanline, solidPaint(withAlpha(palette::black, 0.14f)));
    auto vignette = [](float x, float y) {
        // The offsets are normalised so the middle of each frame edge is at 1 and the corners are
        // at about 1.41. Inside 0.7 nothing is darkened, and the corners come close to the full
        // 0.85 black.
        return smoothStep(0.7f, 1.5f, length({(x - 640) / 640, (y - 360) / 360}));
    };
    paintRegion(canvas, 0, 0, 1280, 720, vignette, solidPaint(withAlpha(palette::black, 0.85f)));
    return canvas;
}
