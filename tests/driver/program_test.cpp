// The demo programs as a viewer runs them: console output, Escape, window close, no display.
#include "tests/support/data_files.h"
#include "tests/support/program_output.h"
#include "tests/support/run_program.h"
#include "tests/support/start_up_output.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

namespace {

const std::string windowed = VELKOR_BINARY_DIR "/velkor-windowed";
const std::string fullscreen = VELKOR_BINARY_DIR "/velkor";

std::string progressLine(const std::string& name, bool loaded) {
    return name + " = " + (loaded ? "1" : "0") + "\n";
}

// Standard output up to "generic data loaded", written independently of the start-up code.
std::string expectedStartUp(const std::set<std::string>& missing) {
    auto line = [&](const std::string& name) { return progressLine(name, !missing.count(name)); };
    std::string out = "starting demo\n" + line("cannabis_leaf.png") + "created render window\n";
    for (const char* name : {"greets.png", "weed-bg.jpg", "logo.png", "bong.png", "cred_1.png",
                             "cred_2.png", "cred_3.png", "cred_4.png", "cross.png", "wall.jpg"})
        out += line(name);
    const std::pair<const char*, int> sequences[] = {
        {"hora", 30}, {"retro", 10}, {"weed1", 14}, {"weed2", 8}, {"weed3", 6},
        {"grunt", 23}, {"ankan2", 19}, {"topatisen", 21}, {"morva", 23}, {"pvn", 19}};
    for (const auto& [base, files] : sequences)
        for (int number = 1; number <= files; ++number)
            out += line(std::string(base) + "-" + std::to_string(number) + ".jpg");
    out += line("shoppen.png") + line("dude.png");
    out += missing.count("blackscreen.png") ? "0" : "1";
    out += missing.count("filter.png") ? "0" : "1";
    return out + "\ngeneric data loaded\n";
}

// Starts the program, waits for its window and presses Escape, sent to the window itself so that
// no other test's window can take the keyboard focus from it. The key is pressed again until the
// program ends, in case the first press came before the window was ready for it.
ProgramResult pressEscape(const RunningProgram& running) {
    const std::string window = waitForWindow(demoWindowTitle, 60);
    EXPECT_NE(window, "") << "no window appeared";
    for (int attempt = 0; !window.empty() && attempt < 30 && isRunning(running); ++attempt) {
        pressKey(window, "Escape");
        waitForExit(running, 2.0);
    }
    return waitProgram(running, 60);
}

ProgramResult runAndPressEscape(const std::string& program, const TempFolder& folder) {
    return pressEscape(startProgram(program, folder.path.string()));
}

// Waits, up to a minute and while the program runs, until the file holds `count` lines.
void waitForLines(const std::string& path, std::size_t count, const RunningProgram& running) {
    for (int wait = 0; wait < 6000 && isRunning(running); ++wait) {
        if (lineCount(path) >= count)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST(Program, PrintsItsStartUpAndEndsWithStatusZeroOnEscape) {
    struct Case { const char* what; std::set<std::string> missing; };
    const Case cases[] = {
        {"all files present", {}},
        {"loading picture missing", {"loading.png"}},
        {"filter missing", {"filter.png"}},
        {"a frame in the middle of a flip-book missing", {"grunt-12.jpg"}},
    };
    for (const Case& run : cases) {
        SCOPED_TRACE(run.what);
        TempFolder folder;
        linkDataFiles(folder, run.missing);
        const ProgramResult result = runAndPressEscape(windowed, folder);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(startUpPart(result.out), expectedStartUp(run.missing));
    }
}

// Music failures are reported after the start-up lines and the demo plays on, silently. A missing
// or broken model is a data-file fault (tests/faults).
TEST(Program, ReportsMusicFailuresAfterLoading) {
    struct Case {
        const char* what;
        const char* environment;
        std::set<std::string> missing;
        std::string after;
    };
    const Case cases[] = {
        {"no sound device", "PULSE_SERVER=unix:/nonexistent", {},
         "Bassmod: Can't initialize device\n"},
        {"module missing, no sound device", "PULSE_SERVER=unix:/nonexistent", {"tramolune.xm"},
         "Bassmod: Can't initialize device\nCan't play the file\n"},
    };
    for (const Case& run : cases) {
        SCOPED_TRACE(run.what);
        TempFolder folder;
        linkDataFiles(folder, run.missing);
        const RunningProgram running = startProgram(
            std::string("env ") + run.environment + " " + windowed, folder.path.string());
        waitForWindow(demoWindowTitle, 60);  // pressEscape reports a window that never came
        std::this_thread::sleep_for(std::chrono::seconds(1));
        EXPECT_TRUE(isRunning(running)) << "the demo did not play on without its music";
        const ProgramResult result = pressEscape(running);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, expectedStartUp({}) + run.after);
        EXPECT_EQ(result.err.find("ALSA"), std::string::npos) << result.err;
    }
}

TEST(Program, FullscreenAndWindowedPrintTheSame) {
    TempFolder folder;
    linkDataFiles(folder);
    const ProgramResult full = runAndPressEscape(fullscreen, folder);
    const ProgramResult window = runAndPressEscape(windowed, folder);
    EXPECT_EQ(full.status, 0);
    EXPECT_EQ(full.out, window.out);
}

TEST(Program, ClosingTheWindowEndsWithStatusZero) {
    TempFolder folder;
    linkDataFiles(folder);
    const RunningProgram running = startProgram(windowed, folder.path.string());
    const std::string window = waitForWindow(demoWindowTitle, 60);
    ASSERT_NE(window, "");
    EXPECT_TRUE(sendCloseRequest(window));
    const ProgramResult result = waitProgram(running, 60);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(startUpPart(result.out), expectedStartUp({}));
}

// Through a pipe, as a launcher that logs the demo sees it: the start-up lines arrive while the
// demo still runs, and stay when it is killed.
TEST(Program, EachLineReachesAPipeWhenPrinted) {
    TempFolder folder;
    linkDataFiles(folder);
    const RunningProgram running = startProgram("sh -c '" + windowed + " | cat'",
                                                folder.path.string());
    waitForOutput(running, "generic data loaded\n", 60);
    EXPECT_TRUE(isRunning(running)) << "the demo ended before its start-up lines came";
    EXPECT_EQ(startUpPart(readFile(running.outPath)), expectedStartUp({}));
    kill(-running.pid, SIGKILL);
    EXPECT_EQ(startUpPart(waitProgram(running, 60).out), expectedStartUp({}));
}

TEST(Program, WithoutADisplaySaysSoAndFails) {
    TempFolder folder;
    linkDataFiles(folder);
    const ProgramResult result = runProgram("env -u DISPLAY " + windowed, folder.path.string());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "starting demo\n");
    EXPECT_EQ(result.err, "velkor: cannot open the display; set DISPLAY to a running X server\n");
}

// Options are read before anything else: a bad one is refused before the display is opened.
TEST(Program, RefusesABadOptionWithOneLineBeforeOpeningAWindow) {
    TempFolder folder;
    linkDataFiles(folder);
    for (const std::string& program : {windowed, fullscreen}) {
        const std::string badTime = "': seconds from 0 to 121.248, the demo's length";
        for (const auto& [arguments, message] : std::vector<std::pair<std::string, std::string>>{
                 {"--fast", "unknown option '--fast' (see --help)"},
                 {"--from -2", "bad time for --from '-2" + badTime},
                 {"--from 200", "bad time for --from '200" + badTime},
                 {"--from x", "bad time for --from 'x" + badTime},
                 {"--frame-log /nonexistent/log.txt",
                  "cannot write the frame log '/nonexistent/log.txt' of --frame-log: No such file "
                  "or directory"},
                 {"--frame-log", "missing FILE after --frame-log"},
                 {"--data /nonexistent", "cannot work in the folder '/nonexistent' of --data: No "
                  "such file or directory"},
                 {"--data " + windowed, "cannot work in the folder '" + windowed +
                  "' of --data: Not a directory"},
                 {"--data", "missing DIR after --data"}}) {
            const ProgramResult result = runProgram("env -u DISPLAY " + program + " " + arguments,
                                                    folder.path.string());
            EXPECT_EQ(result.status, 1) << arguments;
            EXPECT_EQ(result.out, "") << arguments;
            EXPECT_EQ(result.err, "velkor: " + message + "\n");
        }
    }
}

struct FrameLogLine {
    int frame;
    double seconds;
    int scene;
    double milliseconds;
};

std::vector<FrameLogLine> readFrameLog(const std::string& path) {
    std::vector<FrameLogLine> lines;
    std::ifstream log(path);
    for (std::string text; std::getline(log, text);) {
        FrameLogLine line{};
        char rest = 0;
        EXPECT_EQ(std::sscanf(text.c_str(), "%d %lf %d %lf%c", &line.frame, &line.seconds,
                              &line.scene, &line.milliseconds, &rest), 4) << text;
        EXPECT_EQ(text.substr(text.find('.', text.find(' ')) + 4, 1), " ") << "three decimals: "
                                                                          << text;
        lines.push_back(line);
    }
    return lines;
}

// Started late, the demo prints the same start-up, then plays on from there until Escape ends
// it, or to its end; the frame log lists every presented frame, the first one at the time asked
// for. (100 s is in scene 8: scene 9 starts at 102.592 s.) The overlay changes none of it.
TEST(Program, StartsAtALaterTimeWithTheSameStartUpAndLogsItsFrames) {
    struct Case {
        const char* from;
        double seconds;
        int scene;
        bool endsByItself;
        const char* more;  // further options
    };
    const Case cases[] = {{"100", 100.0, 8, false, ""},
                          {"14.7", 14.7, 2, false, " --hud"},
                          {"121.2", 121.2, 10, true, ""}};
    for (const Case& run : cases) {
        SCOPED_TRACE(testing::Message() << "--from " << run.from);
        TempFolder folder;
        linkDataFiles(folder);
        const std::string log = folder.file("frames.log");
        const RunningProgram running = startProgram(
            windowed + " --from " + run.from + " --frame-log " + log + run.more,
            folder.path.string());
        waitForLines(log, 10, running);
        const ProgramResult result =
            run.endsByItself ? waitProgram(running, 60) : pressEscape(running);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(startUpPart(result.out), expectedStartUp({}));
        EXPECT_EQ(result.err.find("velkor:"), std::string::npos) << result.err;
        const std::vector<FrameLogLine> lines = readFrameLog(log);
        ASSERT_FALSE(lines.empty());
        EXPECT_GE(lines[0].seconds, run.seconds);
        EXPECT_LT(lines[0].seconds, run.seconds + 1.0);
        EXPECT_EQ(lines[0].scene, run.scene);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].frame, static_cast<int>(i));
            EXPECT_GE(lines[i].milliseconds, 0.0);
            if (i > 0) {
                EXPECT_GE(lines[i].seconds, lines[i - 1].seconds);
                EXPECT_GE(lines[i].scene, lines[i - 1].scene);
            }
        }
    }
}

// Started from an empty folder, the demo finds every file in the folder that --data names; a
// frame log named there relatively is written where the demo was started, not into the data.
TEST(Program, ReadsItsFilesFromTheDataFolder) {
    TempFolder empty;
    const RunningProgram running =
        startProgram(windowed + " --data " VELKOR_DATA_DIR " --from 121.2 --frame-log frames.log",
                     empty.path.string());
    const ProgramResult result = waitProgram(running, 60);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(startUpPart(result.out), expectedStartUp({}));
    EXPECT_EQ(result.err.find("velkor:"), std::string::npos) << result.err;
    EXPECT_FALSE(readFrameLog(empty.file("frames.log")).empty());
    EXPECT_FALSE(std::filesystem::exists(VELKOR_DATA_DIR "/frames.log"));
    std::filesystem::remove(VELKOR_DATA_DIR "/frames.log");
}

// The last line of `text`, its line end included; "" when it has none.
std::string lastLine(const std::string& text) {
    if (text.empty())
        return "";
    const std::size_t start = text.rfind('\n', text.size() - 2);
    return start == std::string::npos ? text : text.substr(start + 1);
}

// Started in a folder without the demo's files, or pointed at one with --data, the demo keeps its
// loading messages and ends with status 1 as before, and its last line says where it looked and
// what to do. A folder that holds any of the files is not called empty.
TEST(Program, SaysAsItsLastLineWhenTheFolderHoldsNoDemoData) {
    TempFolder empty, started, oneFile;
    std::filesystem::copy_file(VELKOR_DATA_DIR "/tramolune.xm", oneFile.file("tramolune.xm"));
    const std::string hint = "; run it from build/data or pass --data DIR\n";
    const std::string emptyFolder = std::filesystem::canonical(empty.path).string();
    struct Case {
        std::string command;
        std::string folder;
        std::string lastLine;  // empty for no such line
    };
    const Case cases[] = {
        {windowed, emptyFolder, "velkor: no demo data in " + emptyFolder + hint},
        {fullscreen + " --data ../" + empty.path.filename().string(), started.path.string(),
         "velkor: no demo data in " + emptyFolder + hint},
        {windowed, oneFile.path.string(), ""},
    };
    for (const Case& c : cases) {
        const ProgramResult result = runProgram(c.command, c.folder);
        EXPECT_EQ(result.status, 1) << c.command;
        EXPECT_NE(result.err.find("Failed to load image"), std::string::npos) << c.command;
        EXPECT_NE(result.err.find("glmReadOBJ() failed: can't open data file"), std::string::npos)
            << c.command;
        if (c.lastLine.empty()) {
            EXPECT_EQ(result.err.find("no demo data"), std::string::npos) << result.err;
        } else {
            EXPECT_EQ(lastLine(result.err), c.lastLine) << result.err;
        }
    }
}

TEST(Program, HelpPrintsTheOptionsAndEnds) {
    TempFolder folder;
    const ProgramResult result = runProgram("env -u DISPLAY " + windowed + " --help",
                                            folder.path.string());
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("\n  --help\n"), std::string::npos) << result.out;
    EXPECT_EQ(result.err, "");
}

// The frame log's line count once it has stopped growing (up to 20 s).
std::size_t stillLineCount(const std::string& path) {
    waitUntilStill(path, 20.0);
    return lineCount(path);
}

// Pause, step, bar jumps and Home through real key presses on the window; the frame log shows
// what was presented, standard output where each jump went.
TEST(Program, RehearsalKeysPauseStepAndJumpThroughTheTimeline) {
    TempFolder folder;
    linkDataFiles(folder);
    const std::string log = folder.file("frames.log");
    const RunningProgram running = startProgram(
        windowed + " --rehearse --from 50 --frame-log " + log, folder.path.string());
    const std::string window = waitForWindow(demoWindowTitle, 60);
    ASSERT_NE(window, "");
    waitForLines(log, 10, running);

    pressKey(window, "space");
    const std::size_t paused = stillLineCount(log);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(lineCount(log), paused) << "frames presented while paused";
    const FrameLogLine last = readFrameLog(log).back();

    // Each step presents one frame, the next on the 1/60 s grid.
    pressKey(window, "Right");
    waitForLines(log, paused + 1, running);
    pressKey(window, "Right");
    waitForLines(log, paused + 2, running);
    EXPECT_EQ(stillLineCount(log), paused + 2);
    const std::vector<FrameLogLine> stepped = readFrameLog(log);
    ASSERT_EQ(stepped.size(), paused + 2);
    const double firstStep = stepped[paused].seconds;
    EXPECT_GT(firstStep, last.seconds);
    EXPECT_LE(firstStep, last.seconds + 2.0 / 60 + 0.001);
    EXPECT_NEAR(firstStep * 60, std::round(firstStep * 60), 0.1);
    EXPECT_NEAR(stepped[paused + 1].seconds - firstStep, 1.0 / 60, 0.0015);
    EXPECT_EQ(stepped[paused + 1].scene, 4);

    // Jumps, each answered by a line; the demo stays paused and presents the frame jumped to.
    const std::vector<const char*> jumps = {"Prior", "Home", "Next", "Next"};
    for (std::size_t i = 0; i < jumps.size(); ++i) {
        pressKey(window, jumps[i]);
        waitForLines(log, paused + 3 + i, running);
    }
    EXPECT_EQ(stillLineCount(log), paused + 2 + jumps.size());
    const std::vector<FrameLogLine> jumped = readFrameLog(log);
    ASSERT_EQ(jumped.size(), paused + 2 + jumps.size());
    const double back = stepped[paused + 1].seconds - 1.0 / 60 - 1.832;
    EXPECT_NEAR(jumped[paused + 2].seconds, back + 1.0 / 60, 1.0 / 120 + 0.001);
    EXPECT_NEAR(jumped[paused + 3].seconds, 1.0 / 60, 0.001);
    EXPECT_EQ(jumped[paused + 3].scene, 1);
    EXPECT_NEAR(jumped[paused + 5].seconds, 3.667 + 1.0 / 60, 0.001);

    // Playing on, then Escape while paused again.
    pressKey(window, "space");
    waitForLines(log, paused + 2 + jumps.size() + 10, running);
    pressKey(window, "space");
    waitUntilStill(log, 20.0);
    const ProgramResult result = pressEscape(running);
    EXPECT_EQ(result.status, 0);
    const std::string out = result.out.substr(startUpPart(result.out).size());
    double backTo = 0.0;
    ASSERT_EQ(std::sscanf(out.c_str(), "at %lf scene 4\n", &backTo), 1) << out;
    EXPECT_NEAR(backTo, jumped[paused + 2].seconds - 1.0 / 60, 0.0011);
    EXPECT_EQ(out.substr(out.find('\n') + 1),
              "at 0.000 scene 1\nat 1.833 scene 1\nat 3.667 scene 1\n");
    const std::vector<FrameLogLine> played = readFrameLog(log);
    EXPECT_GT(played.back().seconds, jumped.back().seconds);
}

}  // namespace
