// The classic polar cannabis curve, with veins and a rim painted from the same angle and radius.
#include "tools/assets/leaf_shape.h"

#include "tools/assets/palette.h"

static const float pi = 3.14159265f;

float leafRadius(float theta) {
    return (1 + 0.9f * std::cos(8 * theta)) * (1 + 0.1f * std::cos(24 * theta)) *
           (0.9f + 0.1f * std::cos(200 * theta)) * (1 + std::sin(theta));
}

LeafLook greenLeafLook() {
    return {palette::forest, palette::lime, Rgba{0.85f, 1, 0.55f, 1}, Rgba{0.02f, 0.12f, 0.04f, 1}};
}

namespace {

struct LeafFrame {
    Vec2 base;
    float unit, cosA, sinA;

    // The point in leaf units, y towards the tip.
    Vec2 toLeaf(float x, float y) const {
        const float dx = (x - base.x) / unit, dy = (base.y - y) / unit;
        return {dx * cosA + dy * sinA, -dx * sinA + dy * cosA};
    }
};

bool insideLeaf(const LeafFrame& frame, float x, float y) {
    const Vec2 p = frame.toLeaf(x, y);
    const float rho = length(p);
    // The edge never lies beyond 2.09 (1 + sin theta) units: far points skip the trigonometry.
    if (rho < 4.2f && rho < 2.09f * (1 + p.y / std::max(rho, 1e-6f)) &&
        rho < leafRadius(std::atan2(p.y, p.x)))
        return true;
    return std::fabs(p.x) < 0.07f && p.y < 0 && p.y > -0.7f;  // the stem
}

Rgba leafColour(const LeafFrame& frame, const LeafLook& look, float x, float y) {
    const Vec2 p = frame.toLeaf(x, y);
    const float rho = length(p), theta = std::atan2(p.y, p.x);
    const float edge = std::max(0.01f, leafRadius(theta));
    // Shading follows the leaflets without their serration, which would streak the colour.
    const float leaflet = std::max(0.01f, (1 + 0.9f * std::cos(8 * theta)) * (1 + std::sin(theta)));
    Rgba colour = mix(look.heart, look.tip, clamp01(rho / leaflet) * 0.85f + 0.15f);
    // Each leaflet's centre line is the ray at a multiple of pi / 4.
    const float ray = std::round(theta / (pi / 4)) * (pi / 4);
    const float veinPixels = std::fabs(std::sin(theta - ray)) * rho * frame.unit;
    const float veinWidth = 0.9f + 0.012f * frame.unit * (1 - rho / 4.2f);
    if (rho > 0.15f && rho < edge * 0.92f)
        colour = mix(colour, look.vein, 0.8f * edgeCoverage(veinPixels - veinWidth));
    const float rimPixels = (edge - rho) * frame.unit;
    return mix(colour, look.rim, 0.85f * edgeCoverage(rimPixels - 0.05f * frame.unit));
}

}  // namespace

void drawLeaf(Canvas& canvas, Vec2 base, float unit, float angle, const LeafLook& look,
              float opacity) {
    const LeafFrame frame{base, unit, std::cos(angle), std::sin(angle)};
    const float reach = 4.4f * unit;
    fillSampled(
        canvas, base.x - reach, base.y - reach, base.x + reach, base.y + reach, 3,
        [&](float x, float y) { return insideLeaf(frame, x, y); },
        [&](float x, float y) {
            Rgba colour = leafColour(frame, look, x, y);
            return withAlpha(colour, colour.a * opacity);
        });
}
