// The module through a real sound server: the position the player reports moves at the music's
// tempo against the wall clock. Skipped where no sound server is reachable.
#include "platform/bassmod.h"
#include "tests/support/song_row.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

TEST(SoundDevice, PositionAdvancesAtTheMusicsTempo) {
    if (!BASSMOD_Init(-1, 44100, 16))
        GTEST_SKIP() << "no sound server is reachable";
    ASSERT_TRUE(BASSMOD_MusicLoad(false, VELKOR_DATA_DIR "/tramolune.xm", 0, 0, 2));
    ASSERT_TRUE(BASSMOD_MusicPlay());

    // Once the first rows are heard, time how long 24 more rows take: 24 × 6 ticks of 2.5 / 131 s.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    BassmodPosition position = BASSMOD_MusicGetPosition();
    while (songRow(position) < 4 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        position = BASSMOD_MusicGetPosition();
    }
    const int firstRow = songRow(position);
    const Clock::time_point start = Clock::now();
    while (songRow(position) < firstRow + 24 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        position = BASSMOD_MusicGetPosition();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_EQ(songRow(position), firstRow + 24);
    EXPECT_NEAR(seconds, 24 * 6 * 2.5 / 131, 0.4);

    BASSMOD_Free();
    EXPECT_EQ(BASSMOD_MusicGetPosition(), bassmodNoPosition);
}

}  // namespace
