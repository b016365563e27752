// The beat pulse: which rows set it, how it falls with the frame time, what a failed position does.
#include "driver/music.h"
#include "platform/bassmod.h"
#include "scenes/demo_state.h"

#include <gtest/gtest.h>

namespace {

std::uint32_t rowOfOrder(int row, int order) {
    return static_cast<std::uint32_t>(row) << 16 | static_cast<std::uint32_t>(order);
}

float pulseAfter(float before, std::uint32_t position, float frameDelta) {
    DemoState.beatPulse = before;
    DemoState.frameDelta = frameDelta;
    updateBeatPulseAt(position);
    return DemoState.beatPulse;
}

// One frame: the pulse before it, the module's position and the frame's time; the pulse after.
struct Case {
    const char* what;
    float before;
    std::uint32_t position;
    float delta;
    float after;
};

// Frame times are powers of two, so every expected value is exact.
TEST(BeatPulse, BeatRowsSetItAndEveryFrameLetsItFall) {
    const Case cases[] = {
        {"row 0 sets it", 0.0f, rowOfOrder(0, 0), 0.0625f, 0.8125f},
        {"row 4 sets it", 0.25f, rowOfOrder(4, 3), 0.0625f, 0.8125f},
        {"row 8 sets it", 0.0f, rowOfOrder(8, 17), 0.125f, 0.625f},
        {"row 60 sets it", 0.5f, rowOfOrder(60, 9), 0.0625f, 0.8125f},
        {"row 1 lets it fall", 0.5f, rowOfOrder(1, 0), 0.0625f, 0.3125f},
        {"row 2 lets it fall", 0.5f, rowOfOrder(2, 4), 0.0625f, 0.3125f},
        {"row 3 lets it fall", 0.5f, rowOfOrder(3, 5), 0.0625f, 0.3125f},
        {"row 63 lets it fall", 0.5f, rowOfOrder(63, 1), 0.0625f, 0.3125f},
        {"a long frame takes it from 1 to 0", 1.0f, rowOfOrder(1, 0), 0.375f, 0.0f},
        {"a long frame on a beat row leaves 0", 0.0f, rowOfOrder(4, 0), 0.5f, 0.0f},
        {"the failure value never sets it", 0.0f, bassmodNoPosition, 0.0625f, 0.0f},
        {"the failure value lets it fall", 0.5f, bassmodNoPosition, 0.0625f, 0.3125f},
        {"zero stays zero off the beat", 0.0f, rowOfOrder(5, 2), 0.0625f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pulseAfter(c.before, c.position, c.delta), c.after) << c.what;
}

// The fall is worked out in double and rounded once, which lands on the float nearest the true
// value; the same sum in float comes out one step below it at these frame times (0.19999999,
// 0.39999998).
TEST(BeatPulse, FallsByAProductTakenInDoublePrecision) {
    const Case cases[] = {
        {"a 1/60 s frame off the beat", 0.25f, rowOfOrder(1, 0), 1.0f / 60.0f, 0.2f},
        {"a 1/30 s frame off the beat", 0.5f, rowOfOrder(2, 0), 1.0f / 30.0f, 0.4f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pulseAfter(c.before, c.position, c.delta), c.after) << c.what;
}

TEST(BeatPulse, StaysBelowOneOnABeatRowAndFadesWithinAThirdOfASecondAfterIt) {
    const float delta = 1.0f / 64.0f;
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_EQ(pulseAfter(DemoState.beatPulse, rowOfOrder(16, 2), delta), 1.0f - 3.0f / 64.0f);
    int framesToZero = 0;
    while (pulseAfter(DemoState.beatPulse, rowOfOrder(17, 2), delta) > 0.0f)
        ++framesToZero;
    EXPECT_LE((framesToZero + 1) * delta, 1.0f / 3.0f);
}

}  // namespace
