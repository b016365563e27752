// The frame log on a full disk: the failure is said when it happens, with the disk's reason, the
// log keeps whole lines only, and the demo plays on to its end, then ends with status 1.
#include "tests/faults/demo_session.h"
#include "tests/support/small_disk.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

namespace {

constexpr double startSeconds = 120.0;

struct FullDisk {
    const char* name;
    int kilobytes;  // of a tmpfs holding the log; 0 for /dev/full, where every write fails
    const char* from;
};

std::ostream& operator<<(std::ostream& out, const FullDisk& disk) {
    return out << disk.name;
}

class FrameLogOnAFullDisk : public testing::TestWithParam<FullDisk> {};

// Every line of the log has its four numbers.
void expectWholeLines(const std::string& log) {
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), '\n') << "the log ends mid-line";
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        int frame = 0, scene = 0;
        double seconds = 0.0, milliseconds = 0.0;
        EXPECT_EQ(
            std::sscanf(line.c_str(), "%d %lf %d %lf", &frame, &seconds, &scene, &milliseconds), 4)
            << line;
    }
}

TEST_P(FrameLogOnAFullDisk, SaysSoAtOncePlaysOnAndEndsWithStatusOne) {
    const FullDisk disk = GetParam();
    SmallDisk smallDisk(disk.kilobytes > 0 ? disk.kilobytes : 4);
    if (disk.kilobytes > 0 && !smallDisk.mounted())
        GTEST_SKIP() << smallDisk.reason;
    const std::string log = disk.kilobytes > 0 ? smallDisk.file("frames.log") : "/dev/full";
    TempFolder folder;
    linkDataFiles(folder);
    DemoSession session(folder, "",
                        std::string("--from ") + disk.from + " --frame-log '" + log + "'");
    ASSERT_FALSE(session.xServer.display.empty());

    const std::string said =
        "velkor: cannot write the frame log '" + log + "' of --frame-log: No space left on device";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    bool saidWhilePlaying = false;
    while (isRunning(session.program) && std::chrono::steady_clock::now() < deadline) {
        if (readFile(session.program.errPath).find(said) != std::string::npos) {
            saidWhilePlaying = isRunning(session.program);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const ProgramResult result = waitProgram(session.program, startSeconds);
    EXPECT_TRUE(saidWhilePlaying) << result.err;
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.err.find(said + "; the demo plays on without it\n"), std::string::npos)
        << result.err;
    EXPECT_EQ(result.err.find("Success"), std::string::npos) << result.err;
    EXPECT_NE(result.out.find("generic data loaded"), std::string::npos);
    if (disk.kilobytes > 0)
        expectWholeLines(readFile(log));
}

// A one-page tmpfs holds some 180 lines: seconds of the demo's end, which plays to its end.
INSTANTIATE_TEST_SUITE_P(Disks, FrameLogOnAFullDisk,
                         testing::Values(FullDisk{"DevFull", 0, "120"},
                                         FullDisk{"FullTmpfs", 4, "114"}),
                         [](const testing::TestParamInfo<FullDisk>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
