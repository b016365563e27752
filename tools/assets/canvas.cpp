// Blending and the distance functions of simple shapes behind the anti-aliased drawing.
#include "tools/assets/canvas.h"

Canvas makeCanvas(int width, int height, Rgba fill) {
    Canvas canvas;
    canvas.width = width;
    canvas.height = height;
    // The size_t cast comes before the multiply, so a large width times height is not computed in
    // int.
    canvas.pixels.assign(static_cast<size_t>(width) * height, fill);
    return canvas;
}

void blendPixel(Rgba& pixel, Rgba colour, float coverage) {
    const float top = clamp01(colour.a * coverage);
    // A colour with no alpha or no coverage leaves the pixel alone. Returning here also keeps
    // `alpha` above zero for the divisions below.
    if (top <= 0) return;
    // The destination shows through with what the new layer leaves uncovered. For example, top 0.5
    // over an opaque pixel gives under 0.5 and alpha 1.
    const float under = pixel.a * (1 - top);
    const float alpha = top + under;
    // Straight alpha: the colour is the weighted mean of both layers, so soft edges keep their hue.
    pixel.r = (colour.r * top + pixel.r * under) / alpha;
    pixel.g = (colour.g * top + pixel.g * under) / alpha;
    pixel.b = (colour.b * top + pixel.b * under) / alpha;
    pixel.a = alpha;
}

float circleDistance(Vec2 p, Vec2 centre, float radius) {
    // Negative inside the circle, zero on its rim.
    return length({p.x - centre.x, p.y - centre.y}) - radius;
}

float capsuleDistance(Vec2 p, Vec2 a, Vec2 b, float radius) {
    const Vec2 pa{p.x - a.x, p.y - a.y}, ba{b.x - a.x, b.y - a.y};
    const float lengthSquared = ba.x * ba.x + ba.y * ba.y;
    // h is where p projects onto the segment, clamped to its ends. A zero-length segment makes h
    // 0, so the capsule becomes a circle at a.
    const float h = lengthSquared > 0 ? clamp01((pa.x * ba.x + pa.y * ba.y) / lengthSquared) : 0;
    return length({pa.x - ba.x * h, pa.y - ba.y * h}) - radius;
}

float roundedBoxDistance(Vec2 p, Vec2 centre, Vec2 halfSize, float cornerRadius) {
    // qx and qy measure how far p lies beyond a box shrunk by the corner radius. Subtracting the
    // radius at the end grows that box back with round corners.
    const float qx = std::fabs(p.x - centre.x) - halfSize.x + cornerRadius;
    const float qy = std::fabs(p.y - centre.y) - halfSize.y + cornerRadius;
    const float outside = length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    return outside + std::min(std::max(qx, qy), 0.0f) - cornerRadius;
}
