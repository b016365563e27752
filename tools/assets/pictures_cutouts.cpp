// The cut-out pictures: the leaf, the dude, the bong and the green cross, on transparency.
#include "tools/assets/leaf_shape.h"
#include "tools/assets/palette.h"
#include "tools/assets/pictures.h"

namespace {

// Draws the cut-out pictures on clear canvases from signed distance shapes. Each part is a lambda
// returning the distance to its outline, negative inside; max cuts shapes down to their overlap
// and min joins them. Parts are filled by fillShape or fillOutlined with a paint lambda over a
// bounding box, in order, so later parts cover earlier ones. The dude's head comes before its
// beanie, shades and grin, and the bong's glass before its water, leaf, rim and glints. ink
// outlines every part, and glass tints the bong.
const float pi = 3.14159265f;
const Rgba ink{0.05f, 0.02f, 0.08f, 1};  // outlines of the cut-outs
const Rgba glass{0.6f, 0.95f, 0.8f, 1};

// The dude's beanie: the top of a disc, knitted in magenta and purple, with a lime band and bobble.
void drawBeanie(Canvas& canvas) {
    auto hat = [](float x, float y) {
        // The disc of radius 106 reaches up to y = 34. Cutting it with y - 100 keeps only the cap
        // above y = 100, where the band sits.
        return std::max(circleDistance({x, y}, {128, 140}, 106), y - 100);
    };
    fillOutlined(canvas, 0, 0, 256, 110, hat, 4, ink, [](float x, float y) {
        // The rib period is 2/9 of (120 - 0.3y) pixels: about 26.7 at the top and 20 at y = 100,
        // so the knit tightens downward. The purple share grows with y, leaving the crown nearly
        // plain magenta.
        const float rib = 0.5f + 0.5f * std::sin((x - 128) / (120 - y * 0.3f) * 9 * pi);
        return mix(palette::magenta, palette::purple, 0.25f + 0.45f * rib * (y / 110));
    });
    auto band = [](float x, float y) {
        return roundedBoxDistance({x, y}, {128, 100}, {112, 13}, 9);
    };
    fillOutlined(canvas, 0, 80, 256, 120, band, 4, ink,
                 [](float, float y) { return mix(palette::lime, palette::leaf, (y - 87) / 26); });
    auto bobble = [](float x, float y) { return circleDistance({x, y}, {128, 30}, 20); };
    // The highlight centre (122, 24) sits up and left of the bobble's centre (128, 30), so that
    // side is lightest.
    fillShape(canvas, 100, 0, 156, 60, bobble, [](float x, float y) {
        return mix(Rgba{0.9f, 1, 0.6f, 1}, palette::leaf, clamp01(length({x - 122, y - 24}) / 22));
    });
}

// Shades with a magenta sky reflected in each lens.
void drawShades(Canvas& canvas) {
    // The two lenses are mirrored about x = 128, 68 pixels apart.
    for (Vec2 lens : {Vec2{94, 140}, Vec2{162, 140}}) {
        auto shape = [lens](float x, float y) {
            return roundedBoxDistance({x, y}, lens, {31, 20}, 12);
        };
        fillOutlined(canvas, lens.x - 36, lens.y - 26, lens.x + 36, lens.y + 26, shape, 4, ink,
                     [lens](float x, float y) {
                         const float t = (y - lens.y + 20) / 40;
                         const Rgba dark = mix(palette::purple, palette::black, t);
                         // The reflection follows a slanted line through each lens, offset 8 from
                         // its centre. Its distance from that line decides how much magenta covers
                         // the dark glass.
                         const float glint = std::fabs((x - lens.x) + (y - lens.y) * 0.8f + 8);
                         return mix(dark, palette::magenta, 0.7f * edgeCoverage(glint - 4));
                     });
    }
    // The first capsule bridges the gap between the lenses; the other two run from the outer
    // lenses to the head's sides.
    const Vec2 bridge[][2] = {{{122, 134}, {134, 134}}, {{36, 134}, {16, 128}},
                              {{220, 134}, {240, 128}}};
    for (const auto& line : bridge)
        fillShape(
            canvas, 0, 110, 256, 150,
            [&](float x, float y) { return capsuleDistance({x, y}, line[0], line[1], 4); },
            solidPaint(ink));
}

// A wide grin, and a joint in its corner with a glowing tip and a curl of smoke.
void drawGrinAndJoint(Canvas& canvas) {
    auto grin = [](float x, float y) {
        // The ring is a 10-pixel-wide band around a circle of radius 54 at (128, 150). Cutting
        // away everything above y = 184 leaves only the lower arc as the smile.
        const float ring = std::fabs(circleDistance({x, y}, {128, 150}, 54)) - 5;
        return std::max(ring, 184 - y);
    };
    fillShape(canvas, 60, 180, 200, 215, grin, solidPaint(ink));
    auto joint = [](float x, float y) {
        return capsuleDistance({x, y}, {172, 196}, {222, 210}, 6);
    };
    fillOutlined(canvas, 160, 184, 234, 222, joint, 2.5f, ink, solidPaint(palette::white));
    auto ember = [](float x, float y) { return circleDistance({x, y}, {222, 210}, 6); };
    fillShape(canvas, 210, 196, 236, 226, ember, [](float x, float y) {
        return mix(palette::gold, palette::magenta, clamp01(length({x - 225, y - 208}) / 6));
    });
    for (int puff = 0; puff < 4; ++puff) {
        // Each puff rises 20 pixels, sways by the sine and grows by 2.5. Its alpha falls from 0.45
        // at puff 0 to 0.21 at puff 3.
        const Vec2 centre{226 + 9 * std::sin(puff * 1.7f), 190 - puff * 20.0f};
        const float radius = 6 + puff * 2.5f;
        fillShape(
            canvas, centre.x - 20, centre.y - 20, centre.x + 20, centre.y + 20,
            [=](float x, float y) { return circleDistance({x, y}, centre, radius); },
            solidPaint(withAlpha(Rgba{0.8f, 0.85f, 0.9f, 1}, 0.45f - puff * 0.08f)));
    }
}

// The bong's glass: a tall tube on a round flask with a flat foot.
float bongGlass(float x, float y) {
    // The tube spans x 87..137 and y 12..308. The flask is a disc of radius 74 at (112, 300) cut
    // flat at y = 366 as the foot, and min joins the two.
    const float tube = roundedBoxDistance({x, y}, {112, 160}, {25, 148}, 10);
    const float flask = std::max(circleDistance({x, y}, {112, 300}, 74), y - 366);
    return std::min(tube, flask);
}

void drawBongWaterAndStem(Canvas& canvas) {
    // The water is the glass shrunk inward by 5 pixels and kept below y = 304. The surface below
    // it is a 3-pixel line at y = 305 inside the same inset.
    auto water = [](float x, float y) { return std::max(bongGlass(x, y) + 5, 304 - y); };
    fillShape(canvas, 30, 290, 194, 370, water, [](float, float y) {
        return withAlpha(mix(palette::magenta, palette::purple, (y - 304) / 60), 0.8f);
    });
    auto surface = [](float x, float y) {
        return std::max(bongGlass(x, y) + 5, std::fabs(y - 305) - 1.5f);
    };
    fillShape(canvas, 30, 300, 194, 310, surface, solidPaint(withAlpha(palette::white, 0.7f)));
    auto stem = [](float x, float y) {
        return capsuleDistance({x, y}, {138, 318}, {192, 250}, 7);
    };
    fillOutlined(canvas, 124, 236, 206, 332, stem, 3, ink, solidPaint(withAlpha(glass, 0.7f)));
    auto bowl = [](float x, float y) {
        // The disc spans y 229..263; cutting at 252 keeps the upper part, and the bowl's gradient
        // runs over that 229..252 height.
        return std::max(circleDistance({x, y}, {196, 246}, 17), y - 252);
    };
    fillOutlined(canvas, 176, 226, 216, 256, bowl, 3, ink,
                 [](float, float y) { return mix(palette::lime, palette::leaf, (y - 229) / 24); });
}

}  // namespace

Canvas drawLeafPicture() {
    Canvas canvas = makeCanvas(256, 256, palette::clear);
    drawLeaf(canvas, {128, 214}, 48, 0, greenLeafLook(), 1);
    return canvas;
}

Canvas drawDudePicture() {
    Canvas canvas = makeCanvas(256, 256, palette::clear);
    auto head = [](float x, float y) { return circleDistance({x, y}, {128, 140}, 99); };
    fillOutlined(canvas, 0, 0, 256, 256, head, 5, ink, [](float x, float y) {
        const float shade = clamp01(length({x - 96, y - 110}) / 170);
        return mix(Rgba{1, 0.9f, 0.5f, 1}, scaled(palette::gold, 0.62f), shade);
    });
    drawBeanie(canvas);
    drawShades(canvas);
    drawGrinAndJoint(canvas);
    return canvas;
}

Canvas drawBongPicture() {
    Canvas canvas = makeCanvas(224, 384, palette::clear);
    // The glass is 55% opaque and turns from glass tint to leaf green with distance from the
    // centre line x = 112, fully green 80 pixels out.
    fillOutlined(canvas, 0, 0, 224, 384, bongGlass, 4, ink, [](float x, float) {
        return withAlpha(mix(glass, palette::leaf, std::fabs(x - 112) / 80), 0.55f);
    });
    drawBongWaterAndStem(canvas);
    drawLeaf(canvas, {112, 214}, 9, 0, greenLeafLook(), 0.95f);
    auto rim = [](float x, float y) { return roundedBoxDistance({x, y}, {112, 15}, {34, 7}, 6); };
    fillShape(canvas, 0, 0, 224, 40, rim, solidPaint(palette::lime));
    // Two white streaks, one down the tube and one on the flask's left side, drawn last so they
    // sit over the leaf and water.
    const Vec2 glints[][2] = {{{98, 28}, {98, 250}}, {{62, 276}, {56, 320}}};
    for (const auto& glint : glints)
        fillShape(
            canvas, 0, 0, 224, 384,
            [&](float x, float y) { return capsuleDistance({x, y}, glint[0], glint[1], 3); },
            solidPaint(withAlpha(palette::white, 0.6f)));
    return canvas;
}

Canvas drawCrossPicture() {
    Canvas canvas = makeCanvas(256, 256, palette::clear);
    auto plus = [](float x, float y) {
        return std::min(roundedBoxDistance({x, y}, {128, 128}, {96, 34}, 14),
                        roundedBoxDistance({x, y}, {128, 128}, {34, 96}, 14));
    };
    auto halo = [&](float x, float y) {
        // The distance is 0 on the plus's edge and 26 pixels out, so fade runs from 1 to 0; cubing
        // gives 0.125 halfway, at 13 out. Inside the plus the negative distance clamps to a fade
        // of 1, which the fill then covers.
        const float fade = 1 - clamp01(plus(x, y) / 26);
        return fade * fade * fade;
    };
    paintRegion(canvas, 0, 0, 256, 256, halo, solidPaint(withAlpha(palette::lime, 0.6f)));
    fillOutlined(canvas, 0, 0, 256, 256, plus, 3, ink, [](float x, float y) {
        return mix(palette::lime, palette::leaf, clamp01(length({x - 110, y - 110}) / 130));
    });
    // A neon tube just inside the edge.
    auto tube = [&](float x, float y) { return std::fabs(plus(x, y) + 9) - 2.5f; };
    fillShape(canvas, 0, 0, 256, 256, tube, solidPaint(Rgba{0.92f, 1, 0.8f, 1}));
    return canvas;
}
