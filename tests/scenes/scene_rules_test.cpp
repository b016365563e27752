// The tempo the scenes are timed to, and the cube wall's pages, which the scene and the capture's
// frame count share.
#include "driver/rehearsal.h"
#include "scenes/scene_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// 131 BPM at speed 6: a tick of 2.5 / 131 s is 916.03 frames at 48000, rendered as 916, so 16 rows
// of 6 ticks are 87936 frames, 1.832 s to the frame; the scenes, the rehearsal's jumps and the
// help all take that bar.
TEST(Tempo, ABarIsSixteenRowsOfWholeTicksAtTheRenderRate) {
    EXPECT_EQ(tickFrames, 916u);
    EXPECT_EQ(barFrames, 87936u);
    EXPECT_EQ(barSeconds, 1.832);
    EXPECT_EQ(timeUnit, 1.832f);
    EXPECT_EQ(barLengthText(), "1.832 s");
}

struct PageCase {
    int fps;
    int framesPerPage;  // the page clock passes a quarter of 1.832 s
};

// The frames, counted from 1, on which the page turns, and those of them left blank.
TEST(CubeWallPages, TurnEveryQuarterBarAndLeaveEveryFourthTurnBlank) {
    for (const PageCase& c : {PageCase{30, 14}, PageCase{60, 28}, PageCase{144, 66}}) {
        SCOPED_TRACE(c.fps);
        const float step = 1.0f / static_cast<float>(c.fps);
        CubeWallPages pages;
        std::vector<int> turns, blanks;
        for (int frame = 1; frame <= 8 * c.framesPerPage; ++frame) {
            const int before = pages.page;
            if (advanceCubeWallPages(pages, step))
                blanks.push_back(frame);
            if (pages.page != before)
                turns.push_back(frame);
            ASSERT_GE(pages.page, 0);
            ASSERT_LT(pages.page, cubeWallPageCount);
        }
        std::vector<int> expectedTurns;
        for (int turn = 1; turn <= 8; ++turn)
            expectedTurns.push_back(turn * c.framesPerPage);
        EXPECT_EQ(turns, expectedTurns);
        EXPECT_EQ(blanks, (std::vector<int>{4 * c.framesPerPage, 8 * c.framesPerPage}));
    }
}

}  // namespace
