// SplitMix64 numbers and lattice value noise.
#include "tools/assets/noise.h"

#include <cmath>

// The state moves on by a fixed odd constant on each call, and the two multiply-xor steps scramble
// it. Equal starting states give equal sequences.
static uint64_t nextBits(Random& random) {
    uint64_t z = (random.state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 24 bits and divides by 2^24, so the largest result is (2^24 - 1) / 2^24, below 1.
// Every result is exact in a float's 24-bit mantissa.
float nextUniform(Random& random) { return (nextBits(random) >> 40) / 16777216.0f; }

float nextBetween(Random& random, float low, float high) {
    return low + (high - low) * nextUniform(random);
}

// Hashes a corner and the seed with wrapping unsigned arithmetic, then divides 24 bits by 2^24 -
// 1, so both 0 and 1 can occur.
static float latticeValue(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFFFF) / 16777215.0f;
}

float valueNoise(float x, float y, int period, uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const float tx = x - fx, ty = y - fy;
    // The weight 3t^2 - 2t^3 has zero slope at t = 0 and t = 1, so cells join without creases.
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    auto wrap = [period](float v) {
        // C++ % keeps the sign, so with period 4, -1 gives -1, which becomes 3. The period must be
        // positive.
        const int i = static_cast<int>(v) % period;
        return i < 0 ? i + period : i;
    };
    const int x0 = wrap(fx), x1 = wrap(fx + 1), y0 = wrap(fy), y1 = wrap(fy + 1);
    const float top =
        latticeValue(x0, y0, seed) + (latticeValue(x1, y0, seed) - latticeValue(x0, y0, seed)) * sx;
    const float bottom =
        latticeValue(x0, y1, seed) + (latticeValue(x1, y1, seed) - latticeValue(x0, y1, seed)) * sx;
    return top + (bottom - top) * sy;
}

// Each octave doubles the frequency and the period, so the tiling holds, and halves the weight.
// The weights sum to 0.9375, and dividing by that keeps the result in [0, 1]. seed + octave gives
// each octave its own lattice.
float fractalNoise(float x, float y, int period, uint32_t seed) {
    float sum = 0, amplitude = 0.5f, total = 0;
    for (int octave = 0; octave < 4; ++octave) {
        sum += amplitude * valueNoise(x, y, period, seed + octave);
        total += amplitude;
        x *= 2;
        y *= 2;
        period *= 2;
        amplitude *= 0.5f;
    }
    return sum / total;
}
