// Painting stamped text in layers, back to front: glow, shadow, outline, chrome fill.
#include "tools/assets/lettering.h"

// The fill at height t of the line (0 at its top, 1 at its bottom).
static Rgba chromeFill(const Lettering& look, float t) {
    // A sharp change of tone just below the middle reads as a reflected horizon.
    if (t < 0.55f) return mix(look.light, look.top, smoothStep(0.0f, 0.55f, t));
    return mix(look.bottom, look.top, smoothStep(0.55f, 1.1f, t));
}

Lettering chromeLettering(Rgba light, Rgba fill, Rgba deep, Rgba glow) {
    const Rgba ink{0.05f, 0.02f, 0.08f, 1};
    return {glow, 14, Rgba{0.02f, 0.01f, 0.04f, 0.8f}, 5, ink, 3.5f, light, fill, deep};
}

void paintLettering(Canvas& canvas, const DistanceField& field, const Lettering& look,
                    float lineTop, float lineHeight) {
    const float margin = field.reach;
    const float top = lineTop - margin, bottom = lineTop + lineHeight + margin;
    auto distance = [&](float x, float y) { return fieldDistance(field, x, y); };
    if (look.glow.a > 0)
        paintRegion(
            canvas, 0, top, canvas.width, bottom,
            [&](float x, float y) {
                const float fade = 1 - clamp01(distance(x, y) / look.glowRadius);
                return fade * fade;
            },
            [&](float, float) { return look.glow; });
    const float outline = look.outlineWidth, shift = look.shadowOffset;
    if (look.shadow.a > 0)
        paintRegion(
            canvas, 0, top, canvas.width, bottom + shift,
            [&](float x, float y) {
                return edgeCoverage(distance(x - shift, y - shift) - outline);
            },
            [&](float, float) { return look.shadow; });
    paintRegion(
        canvas, 0, top, canvas.width, bottom,
        [&](float x, float y) { return edgeCoverage(distance(x, y) - outline); },
        [&](float, float) { return look.outline; });
    paintRegion(
        canvas, 0, top, canvas.width, bottom,
        [&](float x, float y) { return edgeCoverage(distance(x, y)); },
        [&](float, float y) { return chromeFill(look, (y - lineTop) / lineHeight); });
}
