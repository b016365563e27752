// The --hud overlay's readout and its ring of frame times.
#include "driver/hud.h"

#include "platform/bassmod.h"

#include <gtest/gtest.h>

namespace {

// Notes 130 frame times of i/1000 seconds. The ring keeps only the latest 120, which are 11 to
// 130, and hudFrameTimes returns them oldest first. Each reading comes back in milliseconds, so
// 5/1000 s reads 5.0.
TEST(Hud, KeepsTheLatest120FrameTimesOldestFirst) {
    Hud hud;
    EXPECT_TRUE(hudFrameTimes(hud).empty());
    for (int i = 1; i <= 5; ++i)
        noteHudFrameTime(hud, static_cast<float>(i) / 1000.0f);
    EXPECT_EQ(hudFrameTimes(hud), (std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f, 5.0f}));
    for (int i = 6; i <= 130; ++i)
        noteHudFrameTime(hud, static_cast<float>(i) / 1000.0f);
    const std::vector<float> times = hudFrameTimes(hud);
    ASSERT_EQ(times.size(), 120u);
    for (std::size_t i = 0; i < times.size(); ++i)
        EXPECT_FLOAT_EQ(times[i], static_cast<float>(11 + i)) << i;
}

// The time is padded to eight columns with three decimals. The position holds the row in its upper
// 16 bits and the order in its lower 16, so (42 << 16) | 13 reads order 13, row 42.
// bassmodNoPosition shows both as dashes.
TEST(Hud, ReadsOutTimeSceneOrderAndRow) {
    EXPECT_EQ(hudText(12.3456, 3, (42u << 16) | 13u), "  12.346 s  scene 3\norder 13  row 42");
    EXPECT_EQ(hudText(0.0, 1, 0u), "   0.000 s  scene 1\norder 0  row 0");
    EXPECT_EQ(hudText(121.2, 10, bassmodNoPosition), " 121.200 s  scene 10\norder -  row -");
}

}  // namespace
