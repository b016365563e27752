// velkor-capture's outputs checked before start-up, and its progress: on a terminal a bar with the
// run's total from the first redraw and ffmpeg's messages below its line, elsewhere a plain line
// every tenth; with --from, the replay said apart and only the written stretch counted.
#include "tests/capture/capture_program.h"
#include "tests/support/demo_frames.h"
#include "tests/support/temp_folder.h"
#include "tools/capture/capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace {

const std::string capture = std::string(VELKOR_BINARY_DIR) + "/velkor-capture";

// A run that shows its progress bar, in the data folder, on a pseudo-terminal of its own: what
// it writes to either stream comes back in `out`, each line end as the program wrote it.
ProgramResult runShowingProgress(const std::string& arguments) {
    ProgramResult result = runProgram("script -qec \"" + capture + " " + arguments + "\" /dev/null",
                                      VELKOR_DATA_DIR, 300.0);
    result.out = std::regex_replace(result.out, std::regex("\r\n"), "\n");
    return result;
}

// The frames done and the total of every redraw of the bar.
std::vector<std::pair<int, int>> barCounts(const std::string& err) {
    std::vector<std::pair<int, int>> counts;
    const std::regex bar(R"(\] (\d+)/(\d+) frames)");
    for (std::sregex_iterator match(err.begin(), err.end(), bar), end; match != end; ++match)
        counts.emplace_back(std::stoi((*match)[1]), std::stoi((*match)[2]));
    return counts;
}

TEST(CaptureOutputs, MissingFoldersOfEveryOutputAreMade) {
    TempFolder output;
    const std::string root = output.path.string();
    const ProgramResult result = runCapture(
        "-o '" + root + "/v/w/demo.mp4' --audio '" + root + "/a/music.wav' --trace '" + root +
        "/t/u/trace.txt' --contact-sheet '" + root + "/s/sheet.png' --frames '" + root +
        "/f/g' --to 0.1 --fps 20 --size 64x36");
    EXPECT_EQ(result.status, 0) << result.err;
    for (const char* file : {"v/w/demo.mp4", "a/music.wav", "t/u/trace.txt", "s/sheet.png",
                             "f/g/000000.png", "f/g/000001.png"})
        EXPECT_TRUE(std::filesystem::is_regular_file(output.path / file)) << file;
}

TEST(CaptureOutputs, EveryUnwritableOutputIsNamedBeforeStartUp) {
    TempFolder output;
    const std::string plain = output.write("plain", "a file, not a folder");
    const std::string folder = output.path.string();
    const ProgramResult result = runCapture(
        "-o '" + plain + "/demo.mp4' --audio '" + folder + "' --trace '" + plain +
        "/trace.txt' --contact-sheet /proc/no-such-process/sheet.png --frames '" + plain +
        "/frames' --to 1 --verbose");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "") << "start-up ran";
    for (const std::string& message :
         {"cannot make the folder " + plain + " for " + plain + "/demo.mp4: Not a directory",
          "cannot write " + folder + ": Is a directory",
          "cannot make the folder " + plain + " for " + plain + "/trace.txt: Not a directory",
          std::string("cannot make the folder /proc/no-such-process for "
                      "/proc/no-such-process/sheet.png: No such file or directory"),
          "cannot make the frames folder " + plain + "/frames: Not a directory"})
        EXPECT_NE(result.err.find("velkor-capture: " + message + "\n"), std::string::npos)
            << message << "\n" << result.err;
    EXPECT_EQ(linesOf(result.err).size(), 5u) << result.err;
}

// The whole timeline at a few frame rates, drawn tiny: the bar's total is the number of frames
// the run presents, from its first redraw to its last.
TEST(CaptureOutputs, ProgressBarKnowsTheWholeRunsFramesFromTheStart) {
    for (int fps : {1, 7, 13}) {
        TempFolder output;
        const ProgramResult result =
            runShowingProgress("--trace '" + output.file("trace") + "' --size 64x36 --fps " +
                               std::to_string(fps));
        ASSERT_EQ(result.status, 0) << result.err;
        const int frames = static_cast<int>(linesOf(readFile(output.file("trace"))).size());
        EXPECT_EQ(demoFrameCount(fps), frames) << fps << " fps";
        const std::vector<std::pair<int, int>> counts = barCounts(result.out);
        ASSERT_FALSE(counts.empty()) << result.out;
        for (const auto& [done, total] : counts)
            EXPECT_EQ(total, frames) << fps << " fps, at frame " << done;
        EXPECT_EQ(counts.back().first, frames);
        EXPECT_EQ(result.out.back(), '\n');
    }
}

// From 30 s the frames before are replayed, said on a line of its own; the bar counts the 30
// written frames from 0, never the replayed ones.
TEST(CaptureOutputs, ProgressCountsOnlyTheWrittenStretchAfterTheReplay) {
    TempFolder output;
    const ProgramResult result = runShowingProgress("--frame-hashes '" + output.file("hashes") +
                                                    "' --from 30 --to 31 --fps 30 --size 64x36");
    ASSERT_EQ(result.status, 0) << result.out;
    const std::size_t replay = result.out.find("replaying to 30.000 s\n");
    ASSERT_NE(replay, std::string::npos) << result.out;
    const std::vector<std::pair<int, int>> counts = barCounts(result.out.substr(replay));
    ASSERT_FALSE(counts.empty()) << result.out;
    EXPECT_EQ(counts.front().first, 0) << result.out;
    for (const auto& [done, total] : counts)
        EXPECT_EQ(total, 30) << "at frame " << done;
    EXPECT_EQ(counts.back().first, 30);
}

// Into a pipe or a log: no carriage returns, one line at each tenth of the written frames.
TEST(CaptureOutputs, ProgressIntoAPipeIsAPlainLineEveryTenth) {
    TempFolder output;
    const ProgramResult result = runProgram(capture + " --frame-hashes '" + output.file("hashes") +
                                                "' --from 30 --to 32 --fps 30 --size 64x36",
                                            VELKOR_DATA_DIR);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err.find('\r'), std::string::npos) << result.err;
    std::vector<std::string> expected = {"replaying to 30.000 s"};
    for (int tenth = 1; tenth <= 10; ++tenth)
        expected.push_back(std::to_string(tenth * 6) + "/60 frames " + (tenth == 10 ? "" : " ") +
                           std::to_string(tenth * 10) + "% ");
    const std::vector<std::string> lines = linesOf(result.err);
    ASSERT_EQ(lines.size(), expected.size()) << result.err;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind(expected[i], 0), 0u) << lines[i];
        if (i > 0) {
            EXPECT_NE(lines[i].find(" elapsed"), std::string::npos) << lines[i];
        }
    }
}

TEST(CaptureOutputs, DemoLengthAt60FpsIsTheTimelinesFrameCount) {
    EXPECT_EQ(demoFrameCount(60), framesAt60Fps);
}

// ffmpeg fails on a full disk; what it says comes after the bar's line has ended.
TEST(CaptureOutputs, FfmpegsMessagesFollowTheEndedProgressLine) {
    const ProgramResult result = runShowingProgress("-o /dev/full --to 1 --fps 10 --size 64x36");
    EXPECT_EQ(result.status, 1);
    const std::vector<std::string> lines = linesOf(result.out);
    int ffmpegLines = 0;
    for (const std::string& line : lines) {
        if (line.find(" frames ") != std::string::npos) {
            EXPECT_EQ(line.substr(line.size() - 5), "left ") << "text after the bar: " << line;
        }
        if (line.rfind("ffmpeg: ", 0) == 0)
            ++ffmpegLines;
    }
    EXPECT_GT(ffmpegLines, 0) << result.out;
    EXPECT_EQ(barCounts(result.out).back().second, 10);
    EXPECT_NE(result.out.find("\nvelkor-capture: ffmpeg failed (exit status 1) writing /dev/full\n"
                              "ffmpeg: "),
              std::string::npos)
        << result.out;
}

// The music handed to the encoder alone is taken out of the rendered music in place: the same
// samples as a copy gives, for stretches inside it, across its end, past it and empty.
TEST(CaptureOutputs, MusicTakenInPlaceIsTheStretchACopyGives) {
    std::vector<std::int16_t> music(2 * 480);  // 10 ms of stereo at 48 kHz
    for (std::size_t i = 0; i < music.size(); ++i)
        music[i] = static_cast<std::int16_t>(i * 7 + 1);
    const std::pair<double, double> stretches[] = {{0.0, 0.01},   {0.002, 0.005}, {0.004, 0.02},
                                                   {0.015, 0.02}, {0.005, 0.005}, {0.006, 0.003}};
    for (const auto& [from, to] : stretches)
        EXPECT_EQ(takeMusicBetween(std::vector<std::int16_t>(music), from, to),
                  musicBetween(music, from, to))
            << from << " to " << to;
}

}  // namespace
