// The demo's own stroke font: chamfered capitals, digits and a little punctuation, any size.
#pragma once

#include "tools/assets/distance_field.h"

#include <string>

struct TextStyle {
    float height;  // cap height in pixels
    float weight;  // stroke radius as a fraction of the cap height
    float slant;   // horizontal shift per pixel of height, leaning right when positive
};

// Width in pixels of `text` set in `style`, from the left edge of its first glyph to the right
// edge of its last, strokes included. Characters the font lacks count as spaces.
float textWidth(const std::string& text, const TextStyle& style);

// Stamps `text` into the field with the top left of its first glyph's box at `topLeft`.
void stampText(DistanceField& field, const std::string& text, Vec2 topLeft, const TextStyle& style);

// Stamps `text` centred horizontally on `centreX`, its box top at `top`.
void stampCentredText(DistanceField& field, const std::string& text, float centreX, float top,
                      const TextStyle& style);
