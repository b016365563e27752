// Colour ramps built from the demo's palette.
#include "tools/assets/palette.h"

// Clamps t and spreads it over count - 1 segments. With count 6 and t = 0.5, position 2.5 mixes
// stops 2 and 3 halfway. The cap at count - 2 keeps t = 1 on the last segment at fraction 1. count
// must be at least 2.
Rgba ramp(const Rgba* stops, int count, float t) {
    const float position = clamp01(t) * (count - 1);
    const int index = std::min(count - 2, static_cast<int>(position));
    return mix(stops[index], stops[index + 1], position - index);
}

// forest is at both ends, so as fract(t) wraps from just under 1 back to 0 the colour runs on
// without a jump.
Rgba cycleRamp(float t) {
    static const Rgba stops[] = {palette::forest, palette::leaf,    palette::lime,
                                 palette::gold,   palette::magenta, palette::purple,
                                 palette::night,  palette::forest};
    return ramp(stops, 8, fract(t));
}

Rgba heatRamp(float t) {
    static const Rgba stops[] = {palette::black,   palette::night, palette::purple,
                                 palette::magenta, palette::gold,  Rgba{1, 1, 0.75f, 1}};
    return ramp(stops, 6, t);
}
