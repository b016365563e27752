// The one test that plays the whole demo live from its start: Escape on its last frame ends it
// with status 0 at once, and the resident size does not grow while the scenes play.
#include "tests/faults/demo_session.h"

#include <gtest/gtest.h>

namespace {

using Seconds = std::chrono::duration<double>;

constexpr double demoSeconds = 121.248;
constexpr double hangGuardSeconds = 10.0;
constexpr double startSeconds = 120.0;

SteadyTime secondsAfter(SteadyTime start, double seconds) {
    return start +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(Seconds(seconds));
}

TEST(WholeRun, EscapeOnTheLastFrameEndsWithStatusZeroAndTheSizeStaysPut) {
    TempFolder folder;
    linkDataFiles(folder);
    DemoSession session(folder);
    ASSERT_FALSE(session.xServer.display.empty());
    const std::string window = demoWindow(session, startSeconds);
    ASSERT_NE(window, "") << readFile(session.program.errPath);
    ASSERT_TRUE(waitForOutput(session, "generic data loaded", startSeconds));
    const SteadyTime loopStart = std::chrono::steady_clock::now();
    const double at = demoSeconds - 0.05;
    sleepUntil(secondsAfter(loopStart, 3.0));
    const long residentAfterStartUp = residentKilobytes(session);
    sleepUntil(secondsAfter(loopStart, at - 1.0));
    const long residentAtEnd = residentKilobytes(session);
    sleepUntil(secondsAfter(loopStart, at));
    // On the last frame the demo may just have ended by itself, which is as good.
    sendInterrupt(session, window, Interrupt::Escape);
    const SteadyTime sent = std::chrono::steady_clock::now();
    const ProgramResult result = waitProgram(session.program, hangGuardSeconds + 50.0);
    const Seconds took = std::chrono::steady_clock::now() - sent;
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_LT(took.count(), hangGuardSeconds);
    std::printf("ended %.3f s after the event\n", took.count());
    std::printf("resident size %ld kB after start-up, %ld kB at the end\n", residentAfterStartUp,
                residentAtEnd);
#ifndef VELKOR_SANITIZE
    // Growth of a few percent at most: nothing is allocated per frame and kept.
    EXPECT_LT(residentAtEnd, residentAfterStartUp * 105 / 100);
#endif
}

}  // namespace
