// Stamping strokes into a distance field and reading it back.
#include "tools/assets/distance_field.h"

DistanceField makeDistanceField(int width, int height, float reach) {
    DistanceField field;
    field.width = width;
    field.height = height;
    field.reach = reach;
    // Every cell starts at `reach`, the value for "no stroke within reach".
    field.distance.assign(static_cast<size_t>(width) * height, reach);
    return field;
}

void stampCapsule(DistanceField& field, Vec2 a, Vec2 b, float radius) {
    // Only pixels within radius plus reach of the segment's bounding box can come out nearer than
    // `reach`. The loop is limited to that box, clipped to the field.
    const float margin = radius + field.reach;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - margin)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - margin)));
    const int x1 = std::min(field.width, static_cast<int>(std::ceil(std::max(a.x, b.x) + margin)));
    const int y1 = std::min(field.height, static_cast<int>(std::ceil(std::max(a.y, b.y) + margin)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float& stored = field.distance[static_cast<size_t>(y) * field.width + x];
            // Taking the minimum merges strokes into one shape, whatever order they are stamped
            // in. Each pixel is measured from its centre.
            stored = std::min(stored, capsuleDistance({x + 0.5f, y + 0.5f}, a, b, radius));
        }
}

float fieldDistance(const DistanceField& field, float x, float y) {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    // Points off the field read as empty, the same as an unstamped pixel.
    if (ix < 0 || iy < 0 || ix >= field.width || iy >= field.height) return field.reach;
    return field.distance[static_cast<size_t>(iy) * field.width + ix];
}
