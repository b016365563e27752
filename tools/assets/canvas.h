// A picture held in floats, and the anti-aliased drawing operations every picture is built from.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

struct Rgba {
    float r, g, b, a;  // 0 to 1, straight (not premultiplied) alpha
};

struct Vec2 {
    float x, y;
};

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;  // row by row from the top left

    Rgba& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Rgba& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A canvas of the given size filled with one colour.
Canvas makeCanvas(int width, int height, Rgba fill);

inline float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
inline float smoothStep(float edge0, float edge1, float v) {
    const float t = clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}
inline float fract(float v) { return v - std::floor(v); }
inline float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

inline Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
// rgb times brightness, alpha kept
inline Rgba scaled(Rgba c, float brightness) {
    return {c.r * brightness, c.g * brightness, c.b * brightness, c.a};
}
inline Rgba withAlpha(Rgba c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// Lays `colour` over the pixel with `coverage` (0 to 1) of its alpha, source over destination.
void blendPixel(Rgba& pixel, Rgba colour, float coverage);

// Coverage of a pixel by a shape, from the signed distance of the pixel centre to its edge.
inline float edgeCoverage(float signedDistance) { return clamp01(0.5f - signedDistance); }

// For every pixel whose centre lies in the box [left, right) x [top, bottom) (clipped to the
// canvas), lays paint(x, y) over it with coverage(x, y); both are called with the pixel centre.
template <class Coverage, class Paint>
void paintRegion(Canvas& canvas, float left, float top, float right, float bottom,
                 Coverage coverage, Paint paint) {
    const int x0 = std::max(0, static_cast<int>(std::floor(left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int x1 = std::min(canvas.width, static_cast<int>(std::ceil(right)));
    const int y1 = std::min(canvas.height, static_cast<int>(std::ceil(bottom)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float amount = coverage(px, py);
            if (amount > 0) blendPixel(canvas.at(x, y), paint(px, py), amount);
        }
}

// Sets every pixel of the canvas to paint(x, y), called with the pixel centre.
template <class Paint>
void paintEvery(Canvas& canvas, Paint paint) {
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) canvas.at(x, y) = paint(x + 0.5f, y + 0.5f);
}

// Paints a shape given by its signed distance function (negative inside), anti-aliased.
template <class Distance, class Paint>
void fillShape(Canvas& canvas, float left, float top, float right, float bottom, Distance distance,
               Paint paint) {
    paintRegion(
        canvas, left, top, right, bottom,
        [&](float x, float y) { return edgeCoverage(distance(x, y)); }, paint);
}

// Paints a shape over a band `outline` pixels wide around it in `outlineColour`.
template <class Distance, class Paint>
void fillOutlined(Canvas& canvas, float left, float top, float right, float bottom,
                  Distance distance, float outline, Rgba outlineColour, Paint paint) {
    fillShape(
        canvas, left - outline, top - outline, right + outline, bottom + outline,
        [&](float x, float y) { return distance(x, y) - outline; },
        [&](float, float) { return outlineColour; });
    fillShape(canvas, left, top, right, bottom, distance, paint);
}

// A paint of one colour everywhere.
inline auto solidPaint(Rgba colour) {
    return [colour](float, float) { return colour; };
}

// Paints a shape given by an inside test, with n x n samples per pixel for its coverage.
template <class Inside, class Paint>
void fillSampled(Canvas& canvas, float left, float top, float right, float bottom, int n,
                 Inside inside, Paint paint) {
    paintRegion(
        canvas, left, top, right, bottom,
        [&](float x, float y) {
            int hits = 0;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i)
                    hits += inside(x - 0.5f + (i + 0.5f) / n, y - 0.5f + (j + 0.5f) / n);
            return static_cast<float>(hits) / (n * n);
        },
        paint);
}

// Signed distances of simple shapes from the point p.
float circleDistance(Vec2 p, Vec2 centre, float radius);
float capsuleDistance(Vec2 p, Vec2 a, Vec2 b, float radius);
float roundedBoxDistance(Vec2 p, Vec2 centre, Vec2 halfSize, float cornerRadius);
