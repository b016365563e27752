// Flip-book effects with depth: tunnel, starfield, metaballs, twister and voxel landscape.
#include "tools/assets/effects.h"
#include "tools/assets/noise.h"
#include "tools/assets/palette.h"

#include <vector>

namespace {

const float pi = 3.14159265f;

// Height of the landscape at (u, v) in map cells, 0 to 1, repeating every 256 cells.
struct HeightMap {
    std::vector<float> cells;  // 256 x 256

    // The mask wraps any index, negative ones included (-1 becomes 255), so the map repeats in
    // both directions.
    float at(int u, int v) const { return cells[static_cast<size_t>(v & 255) * 256 + (u & 255)]; }
    // Bilinear blend of the four surrounding cells. Wrapping in at() lets cell 255 blend with cell
    // 0.
    float sample(float u, float v) const {
        const float fu = std::floor(u), fv = std::floor(v);
        const int iu = static_cast<int>(fu), iv = static_cast<int>(fv);
        const float top = at(iu, iv) + (at(iu + 1, iv) - at(iu, iv)) * (u - fu);
        const float bottom = at(iu, iv + 1) + (at(iu + 1, iv + 1) - at(iu, iv + 1)) * (u - fu);
        return top + (bottom - top) * (v - fv);
    }
};

HeightMap makeHeightMap() {
    HeightMap map;
    map.cells.resize(256 * 256);
    for (int v = 0; v < 256; ++v)
        for (int u = 0; u < 256; ++u) {
            // The noise is stretched so that 0.2 maps to 0 and 0.8 maps to 1, with values outside
            // clamped. For example, 0.5 becomes 0.5.
            const float n = fractalNoise(u / 8.0f, v / 8.0f, 32, 23);
            map.cells[static_cast<size_t>(v) * 256 + u] = clamp01((n - 0.2f) / 0.6f);
        }
    return map;
}

Rgba landColour(float height, float slope) {
    static const Rgba stops[] = {palette::forest, palette::leaf, palette::lime, palette::gold,
                                 palette::white};
    // Height picks the colour along five stops. Slope shades it: slope 0 gives brightness 0.81,
    // 0.08 or more gives 1.05, and -0.12 or less gives 0.45.
    return scaled(ramp(stops, 5, height), 0.45f + 0.6f * clamp01(0.6f + slope * 5));
}

Rgba landscapeSky(float y, float horizon, float x, float width) {
    // Night at the top blends to magenta at the horizon and stays magenta below it.
    Rgba sky = mix(palette::night, palette::magenta, clamp01(y / horizon));
    // A sun of radius 46, centred on the horizon, drawn only above it, so half a disc shows.
    const float sun = length({x - width * 0.5f, y - horizon}) - 46;
    return mix(sky, palette::gold, edgeCoverage(sun) * (y < horizon ? 1.0f : 0.0f));
}

// One column of the landscape, front to back, each span drawn where nothing nearer covers it.
void castColumn(Canvas& frame, const HeightMap& map, int x, Vec2 camera, float heading,
                float horizon) {
    // Rays fan over 1.1 radians across the width, centred on `heading`. A heading of 0 looks
    // towards -v.
    const float ray = heading + (x / static_cast<float>(frame.width) - 0.5f) * 1.1f;
    const float du = std::sin(ray), dv = -std::cos(ray);
    // Rows from `lowest` down are already painted by nearer terrain, so farther terrain can only
    // add rows above it.
    int lowest = frame.height;  // first row already covered
    // Steps grow with distance (0.05 plus 1.5% of z), giving fine detail near the eye and coarse
    // detail far away. The march ends at z 200 or once the whole column is filled.
    for (float z = 1; z < 200 && lowest > 0; z += 0.05f + z * 0.015f) {
        const float u = camera.x + du * z, v = camera.y + dv * z;
        const float height = map.sample(u, v);
        // The eye flies 1.5 units up, above the highest peak (1.0).
        const float top = horizon + (1.5f - height) / z * 240;
        const int row = std::max(0, static_cast<int>(top));
        // Terrain hidden behind a nearer span is skipped.
        if (row >= lowest) continue;
        const float slope = height - map.sample(u + 1, v + 1);
        const Rgba colour =
            mix(landColour(height, slope), palette::magenta, clamp01(z / 200) * 0.9f);
        for (int y = row; y < lowest; ++y) frame.at(x, y) = colour;
        lowest = row;
    }
}

struct Star {
    float x, y, z;  // x in -1.6..1.6 and y in -1.2..1.2 across, z in 0..1 deep
    Rgba colour;
};

std::vector<Star> makeStars() {
    // A fixed seed gives the same stars in every frame, so the frames follow on from each other.
    Random random{77};
    const Rgba tints[] = {palette::white, palette::white, palette::lime, palette::magenta,
                          palette::gold};
    std::vector<Star> stars(700);
    for (Star& star : stars) {
        star.x = nextBetween(random, -1.6f, 1.6f);
        star.y = nextBetween(random, -1.2f, 1.2f);
        star.z = nextUniform(random);
        // The uniform value times five, truncated, picks the tint. White is listed twice, so it
        // comes up twice as often.
        star.colour = tints[static_cast<int>(nextUniform(random) * 5)];
    }
    return stars;
}

}  // namespace

void drawTunnel(Canvas& frame, float phase) {
    const float t = phase * 4;
    const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
    const Vec2 centre{w / 2 + 50 * std::sin(t * 0.9f), h / 2 + 30 * std::cos(t * 0.7f)};
    paintEvery(frame, [&](float x, float y) {
        // Clamped at 1 so the centre pixel does not divide by zero.
        const float d = std::max(1.0f, length({x - centre.x, y - centre.y}));
        // Inverse distance turns the flat picture into a tube's depth. Time slides the rings along
        // it.
        const float depth = 90 / d + t * 0.6f;
        const float around = std::atan2(y - centre.y, x - centre.x) / (2 * pi) + t * 0.05f;
        // The product's sign changes tile by tile: 16 tiles around the tube and one per half unit
        // of depth.
        const float checker = std::sin(depth * 2 * pi) * std::sin(around * 16 * pi);
        const float softness = clamp01(200 / (d * d));  // patterns shrink towards the centre
        const float square = smoothStep(-0.04f - softness, 0.04f + softness, checker);
        const Rgba wall = mix(mix(palette::purple, palette::magenta, fract(depth * 0.5f)),
                              cycleRamp(0.1f + depth * 0.08f), square);
        // The far end fades to black from 8 pixels out to 0.6 of the height.
        return mix(palette::black, wall, smoothStep(8, h * 0.6f, d));
    });
}

void drawStarfield(Canvas& frame, float phase) {
    const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
    paintEvery(frame, [&](float x, float y) {
        // Two layers of noise at different scales make dim clouds behind the stars.
        const float cloud =
            0.65f * valueNoise(x / 90, y / 90, 64, 5) + 0.35f * valueNoise(x / 37, y / 37, 64, 6);
        return mix(palette::black, palette::night, smoothStep(0.35f, 0.8f, cloud) * 1.4f);
    });
    const float focal = 0.45f * w;
    for (const Star& star : makeStars()) {
        // Subtracting phase brings each star nearer, wrapping it to the back at 0. The 0.06 floor
        // keeps the division finite. For example, z 0.3 at phase 0.5 gives fract 0, so z is 0.06.
        const float z = 0.06f + 0.94f * fract(star.z - phase * 0.6f);
        // The trail end is a little deeper, so it lies nearer the centre and draws a streak
        // outwards to the head.
        const float trailZ = std::min(1.0f, z + 0.05f);
        const Vec2 head{w / 2 + star.x / z * focal * 0.25f, h / 2 + star.y / z * focal * 0.25f};
        const Vec2 tail{w / 2 + star.x / trailZ * focal * 0.25f,
                        h / 2 + star.y / trailZ * focal * 0.25f};
        // Near stars are larger and brighter. Brightness is full for any z up to 0.3.
        const float radius = 0.5f + 1.8f * (1 - z);
        const float bright = clamp01(1.3f - z);
        fillShape(
            frame, std::min(head.x, tail.x) - 4, std::min(head.y, tail.y) - 4,
            std::max(head.x, tail.x) + 4, std::max(head.y, tail.y) + 4,
            [&](float px, float py) {
                return capsuleDistance({px, py}, tail, head, radius);
            },
            [&](float, float) { return withAlpha(star.colour, bright); });
    }
}

void drawMetaballs(Canvas& frame, float phase) {
    const float t = phase * 2.5f;
    const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
    Vec2 balls[6];
    // Each of the six balls follows its own Lissajous path around the centre.
    for (int i = 0; i < 6; ++i)
        balls[i] = {w / 2 + (90 + 25 * i) * std::sin(t * (0.6f + 0.17f * i) + i * 1.9f),
                    h / 2 + (60 + 12 * i) * std::cos(t * (0.8f - 0.09f * i) + i * 2.3f)};
    paintEvery(frame, [&](float x, float y) {
        float field = 0, gx = 0, gy = 0;
        for (const Vec2& ball : balls) {
            const float dx = x - ball.x, dy = y - ball.y;
            // Clamping at 100 (10 pixels) caps one ball's strength at 22.
            const float d2 = std::max(100.0f, dx * dx + dy * dy);
            // Alone, a ball reaches level 1 at a distance of sqrt(2200), about 47 pixels.
            const float strength = 2200 / d2;
            field += strength;
            // The gradient of 2200/d² along x works out to -2·strength·dx/d².
            gx -= 2 * strength * dx / d2;
            gy -= 2 * strength * dy / d2;
        }
        // Grid lines are 1 pixel wide every 24 pixels.
        const bool gridLine = std::fmod(x, 24.0f) < 1 || std::fmod(y, 24.0f) < 1;
        const Rgba back = gridLine ? mix(palette::night, palette::purple, 0.6f) : palette::night;
        // Distance to the field's level 1, from its value and slope: anti-aliases the edge.
        const float edge = (1 - field) / std::max(1e-4f, length({gx, gy}));
        const Rgba inside = mix(palette::leaf, palette::lime, clamp01((field - 1) * 0.6f));
        // The body pales towards near-white where the field exceeds 3, fully so near 6.3.
        const Rgba body = mix(inside, Rgba{0.95f, 1, 0.8f, 1}, clamp01((field - 3) * 0.3f));
        // A magenta rim about 3 pixels inside the edge appears only where the field is below 2.5,
        // so thin parts get it and dense cores do not.
        const float rim = field < 2.5f ? edgeCoverage(-edge - 3) : 0.0f;
        const Rgba rimmed = mix(body, palette::magenta, rim);
        return mix(back, rimmed, edgeCoverage(edge));
    });
}

void drawTwister(Canvas& frame, float phase) {
    const float t = phase * 2.5f;
    const float radius = 70;
    const Rgba faces[] = {palette::lime, palette::magenta, palette::gold, palette::purple};
    paintEvery(frame, [&](float, float y) {
        // Every eighth row is lighter, giving scanlines.
        const bool line = static_cast<int>(y) % 8 == 0;
        return mix(palette::black, palette::night, line ? 1.0f : 0.5f);
    });
    for (int row = 0; row < frame.height; ++row) {
        const float y = row + 0.5f;
        // The rotation changes with y, so the bar twists down the screen.
        const float angle = t + 1.6f * std::sin(y / 90 + t * 1.3f);
        const float centre = frame.width / 2 + 30 * std::sin(y / 70 + t);
        for (int face = 0; face < 4; ++face) {
            const float a = angle + face * pi / 2;
            const float left = centre + radius * std::sin(a),
                        right = centre + radius * std::sin(a + pi / 2);
            // A face whose right edge projects left of its left edge faces away from the viewer
            // and is skipped.
            if (right <= left) continue;
            // Width over the largest possible width (radius·√2, seen face-on) lights faces that
            // turn towards the viewer.
            const float light = (right - left) / (radius * 1.4143f);
            const bool band = fract(y / 40 + face * 0.25f) < 0.15f;
            const Rgba colour = scaled(band ? palette::white : faces[face], 0.35f + 0.65f * light);
            for (int x = std::max(0, static_cast<int>(left));
                 x < std::min(frame.width, static_cast<int>(right) + 1); ++x) {
                // Edge pixels get partial coverage from how much of the span falls inside them.
                const float cover =
                    clamp01(std::min(x + 1.0f, right) - std::max(static_cast<float>(x), left));
                blendPixel(frame.at(x, row), colour, cover);
            }
        }
    }
}

void drawLandscape(Canvas& frame, float phase) {
    // Static, so the map is built once and shared by every frame.
    static const HeightMap map = makeHeightMap();  // the same for every frame
    const float horizon = frame.height * 0.38f;
    paintEvery(frame, [&](float x, float y) { return landscapeSky(y, horizon, x, frame.width); });
    // The camera moves 8 cells towards -v over the cycle, forwards while the heading is near 0,
    // and sways sideways.
    const Vec2 camera{128 + 3 * std::sin(phase * pi), 200 - phase * 8};
    const float heading = 0.25f * std::sin(phase * pi * 0.8f);
    for (int x = 0; x < frame.width; ++x) castColumn(frame, map, x, camera, heading, horizon);
}
