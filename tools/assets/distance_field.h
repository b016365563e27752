// Distances to text strokes and lines, merged on a pixel grid, for fills, outlines and glows.
#pragma once

#include "tools/assets/canvas.h"

// A field of distances to a set of strokes, merged on the pixel grid: text and outlined shapes
// are stamped into it, then painted as fill, outline, shadow or glow. Distances are exact only
// within `reach` pixels of a stroke; farther pixels hold `reach`.
struct DistanceField {
    int width = 0;
    int height = 0;
    float reach = 0;
    std::vector<float> distance;
};

DistanceField makeDistanceField(int width, int height, float reach);
// Merges a stroke from a to b of the given radius (round ends) into the field.
void stampCapsule(DistanceField& field, Vec2 a, Vec2 b, float radius);
// Distance at a point, by the nearest pixel; `reach` outside the field.
float fieldDistance(const DistanceField& field, float x, float y);
