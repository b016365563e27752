// The demo's colours: acid greens and magenta on deep purple-black, shared by every picture.
#pragma once

#include "tools/assets/canvas.h"

namespace palette {
const Rgba black{0.02f, 0.01f, 0.04f, 1};
const Rgba night{0.09f, 0.02f, 0.16f, 1};
const Rgba purple{0.36f, 0.06f, 0.52f, 1};
const Rgba magenta{0.96f, 0.16f, 0.74f, 1};
const Rgba gold{1.0f, 0.80f, 0.26f, 1};
const Rgba lime{0.70f, 1.0f, 0.24f, 1};
const Rgba leaf{0.20f, 0.68f, 0.18f, 1};
const Rgba forest{0.04f, 0.22f, 0.08f, 1};
const Rgba white{1, 0.97f, 0.92f, 1};
const Rgba clear{0, 0, 0, 0};
}  // namespace palette

// A colour from an even ramp through the given stops, t from 0 to 1 (clamped).
Rgba ramp(const Rgba* stops, int count, float t);

// The demo's cycling ramp (forest, leaf, lime, gold, magenta, purple, night, forest): t wraps.
Rgba cycleRamp(float t);

// Black to purple, magenta, gold and pale yellow: hot things, t from 0 to 1.
Rgba heatRamp(float t);
