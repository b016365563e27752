// velkor-windowed played in real time from the first scene to the end, on an X server of its own
// so that no other test's window or keys can reach it.
#include "tests/support/private_x_server.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// The scenes' nominal lengths add up to 121.248 s, and every phase runs a little over its own.
constexpr double nominalLength = 121.248;
constexpr double hangSeconds = 600.0;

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
