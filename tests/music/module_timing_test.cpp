// The generated module played to the offline clock: its rows keep 131 BPM at speed 6 over the
// whole song, it outlasts the demo and then reads as ended, and the rows do not depend on how the
// time is cut into steps.
#include "platform/bassmod.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr double rowGroupSeconds = 1.832;      // 16 rows: the scenes' time unit
constexpr double frameSeconds = 1.0 / bassmodRate;

// Rows counted from the start of the song, or -1 when nothing plays.
int songRow(BassmodPosition position) {
    if (position == bassmodNoPosition)
        return -1;
    return static_cast<int>((position >> 16) + 64 * (position & 0xFFFF));
}

class OfflineModule : public ::testing::Test {
protected:
    void SetUp() override {
        musicOfflineStart();
        ASSERT_TRUE(BASSMOD_Init(-1, bassmodOutputRate, 16));
        ASSERT_TRUE(BASSMOD_MusicLoad(false, VELKOR_DATA_DIR "/tramolune.xm", 0, 0, 2));
        ASSERT_TRUE(BASSMOD_MusicPlay());
    }
    void TearDown() override { BASSMOD_Free(); }

    int rowAt(double seconds) {
        musicOfflineAdvanceTo(seconds, nullptr);
        return songRow(BASSMOD_MusicGetPosition());
    }
};

// Bar lines, every 16th row, fall within 8 ms of k × 1.832 s to the module's end, so the scene
// cuts, built of whole bars, stay on them. The reported start lies up to 32 frames before the
// row's first frame, and the test finds it to within its 1 ms step.
TEST_F(OfflineModule, EverySixteenthRowComesOnTimeUntilTheEnd) {
    const double step = 0.001;
    const double barTolerance = 0.008;
    int lastRow = 0;
    int groupsSeen = 1;
    double endSeconds = 0.0;
    for (double t = step; t < 140.0; t += step) {
        const int row = rowAt(t);
        if (row < 0) {
            endSeconds = t;
            break;
        }
        if (row != lastRow && row % 16 == 0) {
            const int k = row / 16;
            EXPECT_NEAR(t, k * rowGroupSeconds, barTolerance) << "row " << row;
            EXPECT_EQ(k, groupsSeen) << "row " << row;
            ++groupsSeen;
        }
        lastRow = row;
    }
    EXPECT_EQ(groupsSeen, 18 * 4);
    EXPECT_GE(endSeconds, 125.0);
    EXPECT_EQ(rowAt(endSeconds + 5.0), -1);
}

// The sound device renders in chunks of 1024 frames; a capture steps by frames of 1/60 s and less.
TEST_F(OfflineModule, RowsDependOnlyOnTheTimeNotOnTheSteps) {
    std::vector<std::pair<double, int>> chunked;
    for (int chunk = 1; chunk * 1024 * frameSeconds < 20.0; ++chunk)
        chunked.push_back({chunk * 1024 * frameSeconds, rowAt(chunk * 1024 * frameSeconds)});
    BASSMOD_Free();
    SetUp();
    double t = 0.0;
    const double oddSteps[] = {1.0 / 60.0, 0.0071, 1.0 / 30.0, 0.0003};
    for (std::size_t i = 0; i < chunked.size(); ++i) {
        for (int s = 0; t + oddSteps[s % 4] < chunked[i].first; ++s) {
            t += oddSteps[s % 4];
            rowAt(t);
        }
        t = chunked[i].first;
        ASSERT_EQ(rowAt(t), chunked[i].second) << "at " << t << " s";
    }
}

}  // namespace
