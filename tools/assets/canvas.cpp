// Pixels, blending and the distance functions behind the asset maker's anti-aliased drawing.
#include "tools/assets/canvas.h"

Canvas makeCanvas(int width, int height, Rgba fill) {
    Canvas canvas;
    canvas.width = width;
    canvas.height = height;
    canvas.pixels.assign(static_cast<size_t>(width) * height, fill);
    return canvas;
}

void blendPixel(Rgba& pixel, Rgba colour, float coverage) {
    const float top = clamp01(colour.a * coverage);
    if (top <= 0) return;
    const float under = pixel.a * (1 - top);
    const float alpha = top + under;
    // Straight alpha: the colour is the weighted mean of both layers, so soft edges keep their hue.
    pixel.r = (colour.r * top + pixel.r * under) / alpha;
    pixel.g = (colour.g * top + pixel.g * under) / alpha;
    pixel.b = (colour.b * top + pixel.b * under) / alpha;
    pixel.a = alpha;
}

void drawCanvas(Canvas& bottom, const Canvas& top, int left, int topRow) {
    for (int y = 0; y < top.height; ++y) {
        const int by = topRow + y;
        if (by < 0 || by >= bottom.height) continue;
        for (int x = 0; x < top.width; ++x) {
            const int bx = left + x;
            if (bx >= 0 && bx < bottom.width) blendPixel(bottom.at(bx, by), top.at(x, y), 1);
        }
    }
}

float circleDistance(Vec2 p, Vec2 centre, float radius) {
    return length({p.x - centre.x, p.y - centre.y}) - radius;
}

float capsuleDistance(Vec2 p, Vec2 a, Vec2 b, float radius) {
    const Vec2 pa{p.x - a.x, p.y - a.y}, ba{b.x - a.x, b.y - a.y};
    const float lengthSquared = ba.x * ba.x + ba.y * ba.y;
    const float h = lengthSquared > 0 ? clamp01((pa.x * ba.x + pa.y * ba.y) / lengthSquared) : 0;
    return length({pa.x - ba.x * h, pa.y - ba.y * h}) - radius;
}

float roundedBoxDistance(Vec2 p, Vec2 centre, Vec2 halfSize, float cornerRadius) {
    const float qx = std::fabs(p.x - centre.x) - halfSize.x + cornerRadius;
    const float qy = std::fabs(p.y - centre.y) - halfSize.y + cornerRadius;
    const float outside = length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    return outside + std::min(std::max(qx, qy), 0.0f) - cornerRadius;
}

float ellipseDistance(Vec2 p, Vec2 centre, Vec2 radii) {
    const float nx = (p.x - centre.x) / radii.x, ny = (p.y - centre.y) / radii.y;
    const float k = length({nx, ny});
    // Dividing by the gradient's length turns the implicit value into a distance near the edge.
    const float gradient = length({nx / radii.x, ny / radii.y});
    return gradient > 0 ? k * (k - 1) / gradient : -std::min(radii.x, radii.y);
}

DistanceField makeDistanceField(int width, int height, float reach) {
    DistanceField field;
    field.width = width;
    field.height = height;
    field.reach = reach;
    field.distance.assign(static_cast<size_t>(width) * height, reach);
    return field;
}

void stampCapsule(DistanceField& field, Vec2 a, Vec2 b, float radius) {
    const float margin = radius + field.reach;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - margin)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - margin)));
    const int x1 = std::min(field.width, static_cast<int>(std::ceil(std::max(a.x, b.x) + margin)));
    const int y1 = std::min(field.height, static_cast<int>(std::ceil(std::max(a.y, b.y) + margin)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float& stored = field.distance[static_cast<size_t>(y) * field.width + x];
            stored = std::min(stored, capsuleDistance({x + 0.5f, y + 0.5f}, a, b, radius));
        }
}

float fieldDistance(const DistanceField& field, float x, float y) {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    if (ix < 0 || iy < 0 || ix >= field.width || iy >= field.height) return field.reach;
    return field.distance[static_cast<size_t>(iy) * field.width + ix];
}

void glowField(Canvas& canvas, const DistanceField& field, float radius, Rgba colour) {
    paintRegion(canvas, 0, 0, canvas.width, canvas.height,
                [&](float x, float y) {
                    const float d = std::max(0.0f, fieldDistance(field, x, y));
                    const float fade = 1 - std::min(1.0f, d / radius);
                    return fade * fade;
                },
                [&](float, float) { return colour; });
}
