// velkor-windowed played in real time from the first scene to the end, on an X server of its own
// so that no other test's window or keys can reach it.
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

// The scenes' nominal lengths add up to 121.248 s, and every phase runs a little over its own.
constexpr double nominalLength = 121.248;
constexpr double hangSeconds = 600.0;
constexpr double serverStartSeconds = 30.0;

// A virtual X server that picks a free display itself and writes its number to standard output,
// so that servers started side by side cannot race for one number.
struct PrivateXServer {
    PrivateXServer() : server(startProgram("Xvfb -displayfd 1 -screen 0 1280x720x24 -nolisten tcp",
                                           folder.path.string())) {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::duration<double>(serverStartSeconds);
        while (Clock::now() < deadline) {
            const std::string number = readFile(server.outPath);
            if (!number.empty() && number.back() == '\n') {
                display = ":" + number.substr(0, number.size() - 1);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~PrivateXServer() {
        kill(-server.pid, SIGTERM);
        waitProgram(server, 10.0);
    }

    TempFolder folder;
    RunningProgram server;
    std::string display;  // ":N", empty when the server did not come up
};

TEST(WholeDemo, WindowedDemoPlaysEverySceneAndEndsByItselfWithStatusZero) {
    PrivateXServer xServer;
    ASSERT_FALSE(xServer.display.empty()) << readFile(xServer.server.errPath);
    TempFolder outputFolder;
    const std::string command = "sh -c 'cd \"" + std::string(VELKOR_DATA_DIR) + "\" && DISPLAY=" +
                                xServer.display + " exec \"" + VELKOR_BINARY_DIR +
                                "/velkor-windowed\"'";
    const auto start = std::chrono::steady_clock::now();
    const ProgramResult result = runProgram(command, outputFolder.path.string(), hangSeconds);
    const std::chrono::duration<double> played = std::chrono::steady_clock::now() - start;

    EXPECT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("generic data loaded"), std::string::npos) << result.out;
    EXPECT_GE(played.count(), nominalLength - 0.01);
}

}  // namespace
