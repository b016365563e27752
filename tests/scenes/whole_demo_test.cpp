// velkor-windowed played in real time from the first scene to the end, on an X server of its own
// so that no other test's window or keys can reach it: the one test that plays the whole demo
// live. Its frame log shows every scene played, in order, for its own length; the resident size
// must not grow while the scenes play.
#include "scenes/scene_rules.h"
#include "tests/support/frame_log.h"
#include "tests/support/private_x_server.h"
#include "tests/support/program_output.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// The scenes' nominal lengths add up to 121.248 s, and every phase runs a little over its own.
constexpr double nominalLength = nominalDemoLength();
constexpr double hangSeconds = 600.0;

using Clock = std::chrono::steady_clock;

Clock::time_point secondsAfter(Clock::time_point start, double seconds) {
    return start + std::chrono::duration_cast<Clock::duration>(
                       std::chrono::duration<double>(seconds));
}

// What the log shows of one scene: the demo time it took (from the last frame of the scene
// before to its own last frame) and its longest step of demo time, the one into its first frame
// included.
struct PlayedScene {
    int scene;
    double seconds;
    double longestStep;
};

// The scenes in the order they played, one entry per run of frames of one scene.
std::vector<PlayedScene> scenesPlayed(const std::vector<LoggedFrame>& frames) {
    std::vector<PlayedScene> played;
    double sceneEnd = 0.0, previous = 0.0;
    for (const LoggedFrame& frame : frames) {
        if (played.empty() || played.back().scene != frame.scene) {
            sceneEnd = previous;
            played.push_back({frame.scene, 0.0, 0.0});
        }
        played.back().seconds = frame.seconds - sceneEnd;
        played.back().longestStep = std::max(played.back().longestStep, frame.seconds - previous);
        previous = frame.seconds;
    }
    return played;
}

// Every scene 1 to 10 once, in order, each for its nominal length: a phase ends in the first
// frame that passes its limit, so a scene runs over by less than a frame per phase (and a frame
// for its first, which some scenes spend setting up), and never short. The log's times are
// rounded to the millisecond.
void expectEverySceneInOrderForItsLength(const std::vector<LoggedFrame>& frames) {
    const std::vector<PlayedScene> played = scenesPlayed(frames);
    ASSERT_EQ(played.size(), static_cast<std::size_t>(endOfDemo - firstScene));
    double start = 0.0;
    for (SceneId scene = firstScene; scene < endOfDemo; ++scene) {
        const PlayedScene& logged = played[static_cast<std::size_t>(scene - firstScene)];
        const double nominal = sceneLength(scene);
        const int phases = scenePhases[scene - firstScene].count;
        std::printf("scene %2d from %7.3f s: %7.3f s, nominal %7.3f s, longest step %5.1f ms\n",
                    logged.scene, start, logged.seconds, nominal, logged.longestStep * 1e3);
        EXPECT_EQ(logged.scene, scene);
        EXPECT_GE(logged.seconds, nominal - 0.002) << "scene " << scene;
        EXPECT_LE(logged.seconds, nominal + (phases + 1) * logged.longestStep + 0.002)
            << "scene " << scene;
        start += logged.seconds;
    }
}

TEST(WholeDemo, WindowedDemoPlaysEverySceneAndEndsByItselfWithStatusZero) {
    PrivateXServer xServer;
    ASSERT_FALSE(xServer.display.empty()) << readFile(xServer.server.errPath);
    TempFolder outputFolder;
    // stdbuf preloads a library before the sanitizer runtime; the sanitizer build allows it.
    const std::string command =
        "sh -c 'cd \"" + std::string(VELKOR_DATA_DIR) + "\" && DISPLAY=" + xServer.display +
        " ASAN_OPTIONS=verify_asan_link_order=0 exec stdbuf -oL \"" + VELKOR_BINARY_DIR +
        "/velkor-windowed\" --frame-log \"" + outputFolder.file("frames.log") + "\"'";
    const auto start = Clock::now();
    const RunningProgram running = startProgram(command, outputFolder.path.string());
    waitForOutput(running, "generic data loaded", hangSeconds);
    const Clock::time_point loopStart = Clock::now();
    std::this_thread::sleep_until(secondsAfter(loopStart, 3.0));
    const long residentAfterStartUp = residentKilobytes(running);
    std::this_thread::sleep_until(secondsAfter(loopStart, nominalLength - 1.0));
    const long residentAtEnd = residentKilobytes(running);
    const ProgramResult result = waitProgram(running, hangSeconds);
    const std::chrono::duration<double> played = Clock::now() - start;

    EXPECT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("generic data loaded"), std::string::npos) << result.out;
    EXPECT_GE(played.count(), nominalLength - 0.01);
    expectEverySceneInOrderForItsLength(readFrameLog(outputFolder.file("frames.log")));
    std::printf("resident size %ld kB after start-up, %ld kB at the end\n", residentAfterStartUp,
                residentAtEnd);
#ifndef VELKOR_SANITIZE
    // Growth of a few percent at most: nothing is allocated per frame and kept.
    EXPECT_LT(residentAtEnd, residentAfterStartUp * 105 / 100);
#endif
}

}  // namespace
