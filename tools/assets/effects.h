// Classic demo effects, one per flip-book, each drawing one frame at a phase from 0 to 1.
// Neighbouring phases give neighbouring pictures, so the frames play smoothly forward and back.
#pragma once

#include "tools/assets/canvas.h"

// Each fills the whole (opaque) frame; the frame's size is the caller's choice.
void drawTunnel(Canvas& frame, float phase);      // a checkered tube flying inwards
void drawCopperBars(Canvas& frame, float phase);  // raster bars over a checker floor, chunky
void drawRotozoom(Canvas& frame, float phase);    // a leaf tile turning and zooming
void drawPlasma(Canvas& frame, float phase);      // sums of sines through the cycling ramp
void drawFire(Canvas& frame, float phase);        // flames rising from the bottom edge
void drawMetaballs(Canvas& frame, float phase);   // blobs merging, in contour bands
void drawTwister(Canvas& frame, float phase);     // a twisting four-sided bar
void drawLandscape(Canvas& frame, float phase);   // a voxel landscape flown over
void drawMoire(Canvas& frame, float phase);       // two sets of rings interfering
void drawStarfield(Canvas& frame, float phase);   // stars streaming past in 3D
