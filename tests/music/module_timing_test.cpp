// The generated module played to the offline clock: its rows keep 131 BPM at speed 6 over the
// whole song, it outlasts the demo and then reads as ended, and the rows do not depend on how the
// time is cut into steps.
#include "platform/bassmod.h"
#include "tests/support/song_row.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr double rowGroupSeconds = 1.832;      // 16 rows: the scenes' time unit
constexpr double frameSeconds = 1.0 / bassmodRate;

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

// Without a listener the module plays muted; its rows must not notice, to the end of the song.
TEST_F(OfflineModule, RowsAreTheSameWhetherTheSamplesAreKeptOrNot) {
    std::vector<BassmodPosition> unheard;
    for (int frame = 1; frame <= 60 * 130; ++frame) {
        musicOfflineAdvanceTo(frame / 60.0, nullptr);
        unheard.push_back(BASSMOD_MusicGetPosition());
    }
    BASSMOD_Free();
    SetUp();
    std::vector<std::int16_t> pcm;
    for (int frame = 1; frame <= 60 * 130; ++frame) {
        musicOfflineAdvanceTo(frame / 60.0, &pcm);
        ASSERT_EQ(BASSMOD_MusicGetPosition(), unheard[static_cast<std::size_t>(frame - 1)])
            << "frame " << frame;
    }
}

// Started at a time, the module reports from there what a run from its start reports at the same
// time. A row may show up to 32 frames apart, since both runs note rows on a grid of their own.
TEST_F(OfflineModule, PlayingFromATimeGivesThePositionsOfARunFromTheStart) {
    const double step = 0.001;
    const double window = 3.0;
    const double margin = 33 * frameSeconds;
    for (const double from : {0.25, 37.3, 100.0, 118.75}) {
        SCOPED_TRACE(testing::Message() << "from " << from << " s");
        std::vector<BassmodPosition> whole;
        const auto first = static_cast<int>(std::floor((from - margin) / step));
        for (int i = first; i * step < from + window + margin; ++i) {
            musicOfflineAdvanceTo(i * step, nullptr);
            whole.push_back(BASSMOD_MusicGetPosition());
        }
        auto wholeAt = [&](double seconds) {
            const auto i = static_cast<std::size_t>(std::llround(seconds / step) - first);
            return whole[std::min(i, whole.size() - 1)];
        };
        BASSMOD_Free();
        musicOfflineStart();
        ASSERT_TRUE(BASSMOD_Init(-1, 44100, 16));
        ASSERT_TRUE(BASSMOD_MusicLoad(false, VELKOR_DATA_DIR "/tramolune.xm", 0, 0, 2));
        ASSERT_TRUE(musicPlayFrom(from));
        for (double t = step; t < window; t += step) {
            musicOfflineAdvanceTo(t, nullptr);
            const BassmodPosition position = BASSMOD_MusicGetPosition();
            const bool nearAChange =
                wholeAt(from + t - margin) != wholeAt(from + t + margin);
            if (!nearAChange) {
                ASSERT_EQ(position, wholeAt(from + t)) << "at " << from + t << " s";
            }
        }
        BASSMOD_Free();
        SetUp();
    }
}

}  // namespace
