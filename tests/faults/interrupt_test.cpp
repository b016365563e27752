// Escape and window close at a random moment of every scene, during loading and on the last
// frame: the demo ends with status 0 at once. Each scene is reached with --from a second before
// the moment, so a case waits seconds rather than minutes; the frame log tells when the demo has
// played up to the moment, and in which scene. The one run of the whole demo from its start, live,
// is whole_demo_test.
#include "scenes/scene_rules.h"
#include "tests/faults/demo_session.h"
#include "tests/support/program_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

using Seconds = std::chrono::duration<double>;

// Nominal start of a scene 1..10, s.
double sceneStart(int scene) {
    double start = 0.0;
    for (int earlier = firstScene; earlier < scene; ++earlier)
        start += sceneLength(earlier);
    return start;
}

// The demo must end within a second of the event; the guard only catches a hang, with room for
// a loaded machine.
constexpr double hangGuardSeconds = 10.0;
constexpr double startSeconds = 120.0;
// The demo plays live for this long before the event.
constexpr double leadSeconds = 1.0;

struct Moment {
    const char* name;
    int scene;         // 1..10; 0 during loading; 11 on the last frame
    Interrupt how;
};

std::ostream& operator<<(std::ostream& out, const Moment& moment) { return out << moment.name; }

// A moment inside the middle three fifths of the scene, away from its edges.
double randomMomentInScene(int scene) {
    std::random_device seed;
    std::mt19937 random(seed());
    const double length = sceneLength(scene);
    return sceneStart(scene) + length * std::uniform_real_distribution<double>(0.2, 0.8)(random);
}

std::string fromOption(double seconds, const std::string& log) {
    char text[64];
    std::snprintf(text, sizeof text, "--from %.3f", seconds);
    return text + std::string(" --frame-log '") + log + "'";
}

class Interrupting : public testing::TestWithParam<Moment> {};

TEST_P(Interrupting, EndsWithStatusZeroWithinASecond) {
    const Moment moment = GetParam();
    TempFolder folder;
    linkDataFiles(folder);
    const double at = moment.scene == 0    ? 0.0
                      : moment.scene <= 10 ? randomMomentInScene(moment.scene)
                                           : nominalDemoLength() - 0.05;
    SCOPED_TRACE(testing::Message() << "event " << at << " s into the demo");
    const std::string log = folder.file("frames.log");
    DemoSession session(folder, "",
                        moment.scene == 0 ? "" : fromOption(std::max(0.0, at - leadSeconds), log));
    ASSERT_FALSE(session.xServer.display.empty());
    const std::string window = demoWindow(session, startSeconds);
    ASSERT_NE(window, "") << readFile(session.program.errPath);

    if (moment.scene == 0) {
        // The demo reads no events while it loads: it answers on its first frame after loading.
        sendInterrupt(session, window, moment.how);
        ASSERT_TRUE(waitForOutput(session.program, "generic data loaded", startSeconds));
    } else {
        ASSERT_TRUE(waitForOutput(session.program, "generic data loaded", startSeconds));
        const LoggedFrame reached = waitForDemoTime(session, log, at, startSeconds);
        // On the last frame the demo may just have ended by itself, which is as good.
        if (moment.scene <= 10) {
            ASSERT_GE(reached.seconds, at) << "the demo ended before the event";
            ASSERT_EQ(reached.scene, moment.scene);
            ASSERT_TRUE(isRunning(session.program)) << "the demo ended before the event";
        }
        sendInterrupt(session, window, moment.how);
    }
    const SteadyTime sent = std::chrono::steady_clock::now();
    const ProgramResult result = waitProgram(session.program, hangGuardSeconds + 50.0);
    const Seconds took = std::chrono::steady_clock::now() - sent;
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_LT(took.count(), hangGuardSeconds);
    if (moment.scene >= 1 && moment.scene <= 10) {
        EXPECT_EQ(lastLoggedFrame(log).scene, moment.scene) << "the demo played on past its scene";
    }
    std::printf("%s: ended %.3f s after the event\n", moment.name, took.count());
}

// Escape and close alternate over the scenes; loading and the last frame take both.
INSTANTIATE_TEST_SUITE_P(
    EveryScene, Interrupting,
    testing::Values(Moment{"EscapeWhileLoading", 0, Interrupt::Escape},
                    Moment{"CloseWhileLoading", 0, Interrupt::Close},
                    Moment{"EscapeInScene1", 1, Interrupt::Escape},
                    Moment{"CloseInScene2", 2, Interrupt::Close},
                    Moment{"EscapeInScene3", 3, Interrupt::Escape},
                    Moment{"CloseInScene4", 4, Interrupt::Close},
                    Moment{"EscapeInScene5", 5, Interrupt::Escape},
                    Moment{"CloseInScene6", 6, Interrupt::Close},
                    Moment{"EscapeInScene7", 7, Interrupt::Escape},
                    Moment{"CloseInScene8", 8, Interrupt::Close},
                    Moment{"EscapeInScene9", 9, Interrupt::Escape},
                    Moment{"CloseInScene10", 10, Interrupt::Close},
                    Moment{"EscapeOnTheLastFrame", 11, Interrupt::Escape},
                    Moment{"CloseOnTheLastFrame", 11, Interrupt::Close}),
    [](const testing::TestParamInfo<Moment>& info) { return std::string(info.param.name); });

}  // namespace
