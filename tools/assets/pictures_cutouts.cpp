// The cut-out pictures: the leaf, the dude, the bong and the green cross, on transparency.
#include "tools/assets/leaf_shape.h"
#include "tools/assets/palette.h"
#include "tools/assets/pictures.h"

namespace {

const float pi = 3.14159265f;
const Rgba ink{0.05f, 0.02f, 0.08f, 1};  // outlines of the cut-outs

auto solid(Rgba colour) {
    return [colour](float, float) { return colour; };
}

// The dude's beanie: the top of a disc, knitted in magenta and purple, with a lime band and bobble.
void drawBeanie(Canvas& canvas) {
    const Vec2 head{128, 140};
    auto hat = [&](float x, float y) {
        return std::max(circleDistance({x, y}, head, 106), y - 100);
    };
    fillShape(canvas, 0, 0, 256, 110, [&](float x, float y) { return hat(x, y) - 4; }, solid(ink));
    fillShape(canvas, 0, 0, 256, 110, hat, [&](float x, float y) {
        const float rib = 0.5f + 0.5f * std::sin((x - head.x) / (120 - y * 0.3f) * 9 * pi);
        return mix(palette::magenta, palette::purple, 0.25f + 0.45f * rib * (y / 110));
    });
    auto band = [](float x, float y) { return roundedBoxDistance({x, y}, {128, 100}, {112, 13}, 9); };
    fillShape(canvas, 0, 80, 256, 120, [&](float x, float y) { return band(x, y) - 4; }, solid(ink));
    fillShape(canvas, 0, 80, 256, 120, band, [](float, float y) {
        return mix(palette::lime, palette::leaf, (y - 87) / 26);
    });
    fillShape(canvas, 100, 0, 156, 60,
              [](float x, float y) { return circleDistance({x, y}, {128, 30}, 20); },
              [](float x, float y) {
                  return mix(Rgba{0.9f, 1, 0.6f, 1}, palette::leaf,
                             clamp01(length({x - 122, y - 24}) / 22));
              });
}

// Shades with a magenta sky reflected in each lens.
void drawShades(Canvas& canvas) {
    const Vec2 lenses[] = {{94, 140}, {162, 140}};
    for (Vec2 lens : lenses) {
        auto shape = [lens](float x, float y) {
            return roundedBoxDistance({x, y}, lens, {31, 20}, 12);
        };
        fillShape(canvas, lens.x - 40, lens.y - 30, lens.x + 40, lens.y + 30,
                  [&](float x, float y) { return shape(x, y) - 4; }, solid(ink));
        fillShape(canvas, lens.x - 40, lens.y - 30, lens.x + 40, lens.y + 30, shape,
                  [lens](float x, float y) {
                      const float t = (y - lens.y + 20) / 40;
                      Rgba glass = mix(palette::purple, palette::black, t);
                      const float glint = std::fabs((x - lens.x) + (y - lens.y) * 0.8f + 8);
                      return mix(glass, palette::magenta, 0.7f * edgeCoverage(glint - 4));
                  });
    }
    fillShape(canvas, 110, 120, 150, 150,
              [](float x, float y) { return capsuleDistance({x, y}, {122, 134}, {134, 134}, 4); },
              solid(ink));
    for (float side : {-1.0f, 1.0f})
        fillShape(canvas, 0, 110, 256, 150,
                  [side](float x, float y) {
                      return capsuleDistance({x, y}, {128 + side * 92, 134},
                                             {128 + side * 112, 128}, 4);
                  },
                  solid(ink));
}

// A wide grin, and a joint in its corner with a glowing tip and a curl of smoke.
void drawGrinAndJoint(Canvas& canvas) {
    auto grin = [](float x, float y) {
        const float ring = std::fabs(circleDistance({x, y}, {128, 150}, 54)) - 5;
        return std::max(ring, 184 - y);
    };
    fillShape(canvas, 60, 180, 200, 215, grin, solid(ink));
    auto joint = [](float x, float y) { return capsuleDistance({x, y}, {172, 196}, {222, 210}, 6); };
    fillShape(canvas, 160, 180, 236, 226, [&](float x, float y) { return joint(x, y) - 2.5f; },
              solid(ink));
    fillShape(canvas, 160, 180, 236, 226, joint, solid(palette::white));
    fillShape(canvas, 210, 196, 236, 226,
              [](float x, float y) { return circleDistance({x, y}, {222, 210}, 6); },
              [](float x, float y) {
                  return mix(palette::gold, palette::magenta, clamp01(length({x - 225, y - 208}) / 6));
              });
    for (int puff = 0; puff < 4; ++puff) {
        const Vec2 centre{226 + 9 * std::sin(puff * 1.7f), 190 - puff * 20.0f};
        const float radius = 6 + puff * 2.5f;
        fillShape(canvas, centre.x - 20, centre.y - 20, centre.x + 20, centre.y + 20,
                  [=](float x, float y) { return circleDistance({x, y}, centre, radius); },
                  solid(withAlpha(Rgba{0.8f, 0.85f, 0.9f, 1}, 0.45f - puff * 0.08f)));
    }
}

// The bong's glass: a tall tube on a round flask with a flat foot.
float bongGlass(float x, float y) {
    const float tube = roundedBoxDistance({x, y}, {112, 160}, {25, 148}, 10);
    const float flask = std::max(circleDistance({x, y}, {112, 300}, 74), y - 366);
    return std::min(tube, flask);
}

void drawBongWaterAndStem(Canvas& canvas) {
    fillShape(canvas, 30, 290, 194, 370,
              [](float x, float y) { return std::max(bongGlass(x, y) + 5, 304 - y); },
              [](float, float y) {
                  return withAlpha(mix(palette::magenta, palette::purple, (y - 304) / 60), 0.8f);
              });
    fillShape(canvas, 30, 300, 194, 310,
              [](float x, float y) {
                  return std::max(bongGlass(x, y) + 5, std::fabs(y - 305) - 1.5f);
              },
              solid(withAlpha(palette::white, 0.7f)));
    auto stem = [](float x, float y) { return capsuleDistance({x, y}, {138, 318}, {192, 250}, 7); };
    fillShape(canvas, 120, 230, 215, 335, [&](float x, float y) { return stem(x, y) - 3; }, solid(ink));
    fillShape(canvas, 120, 230, 215, 335, stem, solid(withAlpha(Rgba{0.6f, 0.95f, 0.8f, 1}, 0.7f)));
    auto bowl = [](float x, float y) {
        return std::max(circleDistance({x, y}, {196, 246}, 17), y - 252);
    };
    fillShape(canvas, 170, 220, 224, 262, [&](float x, float y) { return bowl(x, y) - 3; }, solid(ink));
    fillShape(canvas, 170, 220, 224, 262, bowl, [](float, float y) {
        return mix(palette::lime, palette::leaf, (y - 229) / 24);
    });
}

}  // namespace

Canvas drawLeafPicture() {
    Canvas canvas = makeCanvas(256, 256, palette::clear);
    drawLeaf(canvas, {128, 214}, 48, 0, greenLeafLook(), 1);
    return canvas;
}

Canvas drawDudePicture() {
    Canvas canvas = makeCanvas(256, 256, palette::clear);
    const Vec2 head{128, 140};
    fillShape(canvas, 0, 0, 256, 256,
              [&](float x, float y) { return circleDistance({x, y}, head, 104); }, solid(ink));
    fillShape(canvas, 0, 0, 256, 256,
              [&](float x, float y) { return circleDistance({x, y}, head, 99); },
              [](float x, float y) {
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
    fillShape(canvas, 0, 0, 224, 384, [](float x, float y) { return bongGlass(x, y) - 4; },
              solid(ink));
    fillShape(canvas, 0, 0, 224, 384, bongGlass, [](float x, float) {
        return withAlpha(mix(Rgba{0.55f, 0.95f, 0.75f, 1}, palette::leaf, std::fabs(x - 112) / 80),
                         0.55f);
    });
    drawBongWaterAndStem(canvas);
    drawLeaf(canvas, {112, 214}, 9, 0, greenLeafLook(), 0.95f);
    fillShape(canvas, 0, 0, 224, 40,
              [](float x, float y) { return roundedBoxDistance({x, y}, {112, 15}, {34, 7}, 6); },
              solid(palette::lime));
    for (Vec2 from : {Vec2{98, 28}, Vec2{62, 276}})
        fillShape(canvas, 0, 0, 224, 384,
                  [from](float x, float y) {
                      const Vec2 to = from.y < 100 ? Vec2{98, 250} : Vec2{56, 320};
                      return capsuleDistance({x, y}, from, to, 3);
                  },
                  solid(withAlpha(palette::white, 0.6f)));
    return canvas;
}

Canvas drawCrossPicture() {
    Canvas canvas = makeCanvas(256, 256, palette::clear);
    auto plus = [](float x, float y) {
        return std::min(roundedBoxDistance({x, y}, {128, 128}, {96, 34}, 14),
                        roundedBoxDistance({x, y}, {128, 128}, {34, 96}, 14));
    };
    paintRegion(canvas, 0, 0, 256, 256,
                [&](float x, float y) { return 0.8f * std::exp(-std::max(0.0f, plus(x, y)) / 9); },
                solid(withAlpha(palette::lime, 0.7f)));
    fillShape(canvas, 0, 0, 256, 256, [&](float x, float y) { return plus(x, y) - 3; }, solid(ink));
    fillShape(canvas, 0, 0, 256, 256, plus, [](float x, float y) {
        return mix(palette::lime, palette::leaf, clamp01(length({x - 110, y - 110}) / 130));
    });
    // A neon tube just inside the edge.
    fillShape(canvas, 0, 0, 256, 256,
              [&](float x, float y) { return std::fabs(plus(x, y) + 9) - 2.5f; },
              solid(Rgba{0.92f, 1, 0.8f, 1}));
    return canvas;
}
