// Demo-style lettering: text strokes painted with glow, drop shadow, outline and a chrome fill.
#pragma once

#include "tools/assets/distance_field.h"

struct Lettering {
    Rgba glow;           // halo colour; alpha 0 for none
    float glowRadius;    // pixels
    Rgba shadow;         // drop shadow colour; alpha 0 for none
    float shadowOffset;  // pixels down and to the right
    Rgba outline;        // colour of the band around the strokes
    float outlineWidth;  // pixels
    Rgba light;          // fill at the top of the line
    Rgba top;            // fill just above the middle of the line
    Rgba bottom;         // fill just below the middle, brightening to `top` again at the bottom
};

// Chrome lettering: `light` at the top of the line turning to `fill` above the middle, `deep`
// below it; a dark outline and drop shadow, and a halo of `glow`.
Lettering chromeLettering(Rgba light, Rgba fill, Rgba deep, Rgba glow);

// Paints the strokes of `field` that lie in the rows from `lineTop` to lineTop + lineHeight (the
// box of one line of text, strokes reaching a little beyond it) with the lettering's layers.
void paintLettering(Canvas& canvas, const DistanceField& field, const Lettering& look,
                    float lineTop, float lineHeight);
