// velkor-windowed played in real time from the first scene to the end, on an X server of its own
// so that no other test's window or keys can reach it: the one test that plays the whole demo
// live. The resident size must not grow while the scenes play.
#include "scenes/scene_rules.h"
#include "tests/support/private_x_server.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// The scenes' nominal lengths add up to 121.248 s, and every phase runs a little over its own.
constexpr double nominalLength = nominalDemoLength();
constexpr double hangSeconds = 600.0;

using Clock = std::chrono::steady_clock;

Clock::time_point secondsAfter(Clock::time_point start, double seconds) {
    return start + std::chrono::duration_cast<Clock::duration>(
                       std::chrono::duration<double>(seconds));
}

// Waits until the program has printed `text`, up to the hang guard and while it runs.
void waitForOutput(const RunningProgram& program, const std::string& text) {
    const Clock::time_point deadline = secondsAfter(Clock::now(), hangSeconds);
    while (Clock::now() < deadline && isRunning(program) &&
           readFile(program.outPath).find(text) == std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TEST(WholeDemo, WindowedDemoPlaysEverySceneAndEndsByItselfWithStatusZero) {
    PrivateXServer xServer;
    ASSERT_FALSE(xServer.display.empty()) << readFile(xServer.server.errPath);
    TempFolder outputFolder;
    // stdbuf preloads a library before the sanitizer runtime; the sanitizer build allows it.
    const std::string command = "sh -c 'cd \"" + std::string(VELKOR_DATA_DIR) + "\" && DISPLAY=" +
                                xServer.display +
                                " ASAN_OPTIONS=verify_asan_link_order=0 exec stdbuf -oL \"" +
                                VELKOR_BINARY_DIR + "/velkor-windowed\"'";
    const auto start = Clock::now();
    const RunningProgram running = startProgram(command, outputFolder.path.string());
    waitForOutput(running, "generic data loaded");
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
    std::printf("resident size %ld kB after start-up, %ld kB at the end\n", residentAfterStartUp,
                residentAtEnd);
#ifndef VELKOR_SANITIZE
    // Growth of a few percent at most: nothing is allocated per frame and kept.
    EXPECT_LT(residentAtEnd, residentAfterStartUp * 105 / 100);
#endif
}

}  // namespace
