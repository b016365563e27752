// The cannabis leaf outline as a polar curve, and drawing the leaf at any place, size and angle.
#pragma once

#include "tools/assets/canvas.h"

// Radius of the leaf's edge at angle theta (radians, 0 along +x, pi / 2 along the leaf's tip),
// in leaf units: the tip lies 4.18 units from the stem, the side leaflets about 2.5 units out.
float leafRadius(float theta);

struct LeafLook {
    Rgba heart;  // colour near the stem
    Rgba tip;    // colour at the leaflet tips
    Rgba vein;   // colour of the centre line of each leaflet
    Rgba rim;    // colour of the thin band along the edge
};

// Draws a leaf whose stem base lies at `base`, `unit` pixels per leaf unit, turned by `angle`
// radians counter-clockwise from pointing straight up, with `opacity` times the look's alpha.
void drawLeaf(Canvas& canvas, Vec2 base, float unit, float angle, const LeafLook& look,
              float opacity);

// The usual look: greens from dark to lime, lighter veins, a dark rim.
LeafLook greenLeafLook();
