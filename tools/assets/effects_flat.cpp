// Flat flip-book effects: plasma, fire, copper bars, moire rings and the leaf rotozoomer.
#include "tools/assets/effects.h"
#include "tools/assets/font.h"
#include "tools/assets/leaf_shape.h"
#include "tools/assets/noise.h"
#include "tools/assets/palette.h"

namespace {

const float pi = 3.14159265f;

// The rotozoomer's texture: a leaf on a dark checker, 128 pixels square, repeating.
Canvas leafTile() {
    // The tile is 128 pixels and each checker square is 64, so the tile holds two squares each way
    // and repeats without a seam. The top-left square is the dark one, since (0 + 0) % 2 == 0.
    Canvas tile = makeCanvas(128, 128, palette::black);
    paintEvery(tile, [](float x, float y) {
        const bool dark = (static_cast<int>(x / 64) + static_cast<int>(y / 64)) % 2 == 0;
        return dark ? palette::night : mix(palette::night, palette::purple, 0.6f);
    });
    // With its base at (64, 104) and 19 pixels per leaf unit, the tip reaches about 4.18 × 19 ≈ 79
    // pixels up, to y ≈ 25, so the leaf stays inside the tile.
    drawLeaf(tile, {64, 104}, 19, 0, greenLeafLook(), 1);
    return tile;
}

// Bilinear sample of a repeating tile at (u, v) in tile pixels.
Rgba sampleTile(const Canvas& tile, float u, float v) {
    // This shift puts pixel centres on whole numbers: u = 10.5 becomes 10 and samples pixel 10
    // with no blend.
    u -= 0.5f;
    v -= 0.5f;
    const float fu = std::floor(u), fv = std::floor(v);
    auto wrapped = [&](float a, int size) {
        // In C++, % keeps the sign of a negative index, so adding the size turns -1 into 127 on
        // this tile.
        const int i = static_cast<int>(a) % size;
        return i < 0 ? i + size : i;
    };
    const int x0 = wrapped(fu, tile.width), x1 = wrapped(fu + 1, tile.width);
    const int y0 = wrapped(fv, tile.height), y1 = wrapped(fv + 1, tile.height);
    const Rgba top = mix(tile.at(x0, y0), tile.at(x1, y0), u - fu);
    const Rgba bottom = mix(tile.at(x0, y1), tile.at(x1, y1), u - fu);
    return mix(top, bottom, v - fv);
}

// Copper bars and floor at the chunky resolution of 200 x 150 cells, t in radians.
Rgba copperCell(float cx, float cy, float t) {
    const float horizon = 96;
    Rgba colour = mix(palette::black, palette::night, cy / horizon);
    if (cy > horizon) {
        // This is a perspective divide. The row just under the horizon (cy = 96.5) gives a depth
        // of 30, and the bottom row (cy = 149.5) gives about 0.56. The fade below blacks out the
        // floor for depths of 6 or more.
        const float depth = 30 / (cy - horizon + 0.5f);
        const float u = (cx - 100) * depth / 12, v = depth + t * 1.2f;
        // A negative odd sum gives -1, which still counts as true, so the checker keeps
        // alternating across the centre column.
        const bool square = (static_cast<int>(std::floor(u)) + static_cast<int>(std::floor(v))) % 2;
        const Rgba floor = square ? palette::magenta : palette::purple;
        colour = mix(floor, palette::black, clamp01(depth / 6));
    }
    for (int bar = 0; bar < 7; ++bar) {
        // Bar centres swing between cells 14 and 82, and each bar lags the one before by 0.55
        // radians.
        const float centre = 48 + 34 * std::sin(t + bar * 0.55f);
        const float offset = std::fabs(cy - centre) / 7;
        if (offset >= 1) continue;
        const Rgba tone = cycleRamp(0.12f + bar / 7.0f);
        // Each bar covers 7 cells on either side of its centre. Where bars overlap, the
        // higher-numbered bar wins, because it is painted last.
        colour = mix(scaled(tone, 1 - offset * 0.7f), palette::white,
                     (1 - offset) * (1 - offset) * 0.5f);
    }
    return colour;
}

}  // namespace

void drawPlasma(Canvas& frame, float phase) {
    const float t = phase * 2.4f;
    const float cx = frame.width / 2 + 120 * std::sin(t * 0.7f), cy = frame.height / 2.0f;
    paintEvery(frame, [&](float x, float y) {
        const float v = std::sin(x / 37 + t) + std::sin((y / 29 - t) * 1.1f) +
                        std::sin((x + y) / 47 + 1.3f * t) +
                        std::sin(length({x - cx, y - cy}) / 31 - 2 * t);
        // The four sines sum to between -4 and 4, so v / 8 + 0.5 lands in 0 to 1 before the phase
        // shifts the ramp.
        return cycleRamp(v / 8 + 0.5f + phase * 0.25f);
    });
}

void drawFire(Canvas& frame, float phase) {
    const float t = phase * 0.6f;
    const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
    paintEvery(frame, [&](float x, float y) {
        const float sway = 0.4f * std::sin(y / 40 + t * 3);
        const float noise = fractalNoise(x / 30 + sway, y / 64 + t * 2, 64, 11);
        const float height = y / h;
        // This term is 1 at the centre column and 0 at both side edges: at x = 0, |0 - 0.5| × 2 =
        // 1.
        const float edges = 1 - std::pow(std::fabs(x / w - 0.5f) * 2, 4.0f);
        const float heat = clamp01(std::pow(height, 1.3f) * edges * (noise * 1.8f - 0.15f) - 0.1f +
                                 0.5f * smoothStep(0.8f, 1.0f, height));
        return heatRamp(heat);
    });
}

void drawCopperBars(Canvas& frame, float phase) {
    const float t = phase * 2;
    // The demo's name swings over the floor, drawn in the same chunky cells.
    DistanceField title = makeDistanceField(200, 150, 3);
    const TextStyle style{18, 0.12f, 0.15f};
    const float titleTop = 114;
    stampCentredText(title, "VELKOR", 100 + 45 * std::sin(t * 1.3f), titleTop, style);
    const float cellsX = frame.width / 200.0f, cellsY = frame.height / 150.0f;
    paintEvery(frame, [&](float x, float y) {
        // Each pixel snaps to the centre of its cell. For a 400-pixel-wide frame cellsX is 2, so x
        // = 5 maps to cell 2.5.
        const float cx = std::floor(x / cellsX) + 0.5f, cy = std::floor(y / cellsY) + 0.5f;
        const float d = fieldDistance(title, cx, cy);
        // Inside the letters the colour blends from white at the top to gold at the cap height.
        // The next test adds a black outline 1.5 cells wide.
        if (d < 0) return mix(palette::white, palette::gold, (cy - titleTop) / style.height);
        if (d < 1.5f) return palette::black;
        return copperCell(cx, cy, t);
    });
}

void drawMoire(Canvas& frame, float phase) {
    const float a = phase * pi * 0.8f;
    const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
    const Vec2 first{w / 2 + 90 * std::cos(a), h / 2 + 60 * std::sin(a)};
    const Vec2 second{w / 2 - 90 * std::cos(a * 1.3f), h / 2 - 60 * std::sin(a * 0.7f)};
    paintEvery(frame, [&](float x, float y) {
        const float s1 = std::sin(length({x - first.x, y - first.y}) / 5.5f);
        const float s2 = std::sin(length({x - second.x, y - second.y}) / 5.5f);
        const float v1 = smoothStep(-0.35f, 0.35f, s1), v2 = smoothStep(-0.35f, 0.35f, s2);
        // The result is 0 where both ring patterns agree and 1 where exactly one is lit.
        const float both = v1 + v2 - 2 * v1 * v2;  // a soft exclusive or
        return mix(palette::night, mix(palette::magenta, palette::lime, y / h), both);
    });
}

void drawRotozoom(Canvas& frame, float phase) {
    const Canvas tile = leafTile();
    const float angle = phase * 1.4f;
    // As phase runs from 0 to 1, zoom rises from 0.55 to 0.9 at the midpoint and returns. Below 1
    // the tile appears enlarged: at 0.55, one tile pixel spans about 1.8 screen pixels.
    const float zoom = 0.55f + 0.35f * std::sin(phase * pi);
    const float c = std::cos(angle) * zoom, s = std::sin(angle) * zoom;
    const float cx = frame.width / 2.0f, cy = frame.height / 2.0f;
    const float driftU = phase * 96, driftV = phase * 40;
    paintEvery(frame, [&](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        // This is the screen offset rotated by the angle and scaled by zoom, then drifted so the
        // pattern scrolls over time.
        return sampleTile(tile, dx * c - dy * s + driftU, dx * s + dy * c + driftV);
    });
}
