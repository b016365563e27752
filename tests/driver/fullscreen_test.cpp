// velkor's fullscreen window on a screen that is not 1280x720. Where the screen cannot switch
// modes, the whole frame is scaled to fill it: a paused frame read from the screen matches the
// captured frame of the same moment. Where it can, the screen is at 1280x720 while the demo plays
// and back at its own mode after, however the demo ends. Each test starts its own X server.
#include "tests/support/data_files.h"
#include "tests/support/image_psnr.h"
#include "tests/support/private_x_server.h"
#include "tests/support/program_output.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>
#include <thread>

namespace {

const std::string fullscreen = VELKOR_BINARY_DIR "/velkor";
const std::string capture = VELKOR_BINARY_DIR "/velkor-capture";

// A key can be lost on its way to a fullscreen window that is just taking the keyboard, so
// each key below is pressed again until the demo shows that it came.
constexpr int keyAttempts = 10;

// Presses Escape until the program ends; returns how it ended.
ProgramResult endWithEscape(const std::string& display, const RunningProgram& running) {
    for (int attempt = 0; attempt < keyAttempts && isRunning(running); ++attempt) {
        const std::string window = waitForWindow(demoWindowTitle, 5, display);
        if (!window.empty())
            pressKey(window, "Escape", display);
        waitForExit(running, 2.0);
    }
    return waitProgram(running, 30);
}

// What the rehearsal showed after a jump: the demo time and scene it printed, and the screen.
struct ShownFrame {
    double seconds = -1.0;
    int scene = 0;
    std::string screenshot;  // PNG of the whole screen
};

// Plays `velkor --rehearse --from FROM` on `server`, pauses it with Space, jumps a bar on with
// Page Down and takes the screen once the jump's frame is shown; then ends it with Escape.
ShownFrame pausedFrameOnScreen(const PrivateXServer& server, const std::string& from,
                               const TempFolder& output) {
    TempFolder folder;
    linkDataFiles(folder);
    const std::string log = output.file("frames.log");
    const RunningProgram running =
        startProgram("env DISPLAY=" + server.display + " " + fullscreen + " --rehearse --from " +
                         from + " --frame-log '" + log + "'",
                     folder.path.string());
    ShownFrame shown;
    const std::string window = waitForWindow(demoWindowTitle, 60, server.display);
    EXPECT_NE(window, "") << readFile(running.errPath);
    // Once frames are presented, the demo reads its keys.
    if (window.empty() || !waitForText(log, "\n", running, 60))
        return shown;
    bool paused = false;
    for (int attempt = 0; attempt < keyAttempts && !paused && isRunning(running); ++attempt) {
        pressKey(window, "space", server.display);
        paused = waitUntilStill(log, 2.0);
    }
    EXPECT_TRUE(paused) << "Space did not pause the demo";
    bool jumped = false;
    for (int attempt = 0; attempt < keyAttempts && paused && !jumped; ++attempt) {
        pressKey(window, "Next", server.display);
        jumped = waitForText(running.outPath, "\nat ", running, 2.0);
    }
    if (jumped) {
        // The line comes after the frame was presented; the X server takes it in order.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        shown.screenshot = output.file("screen.png");
        shellOutput("DISPLAY=" + server.display + " import -window root '" + shown.screenshot +
                    "' 2>&1");
        const std::string out = readFile(running.outPath);
        std::sscanf(out.c_str() + out.rfind("\nat ") + 1, "at %lf scene %d", &shown.seconds,
                    &shown.scene);
    }
    const ProgramResult result = endWithEscape(server.display, running);
    EXPECT_EQ(result.status, 0) << result.err;
    return shown;
}

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", seconds);
    return text;
}

// The frame velkor-capture writes for the grid frame that ends at `seconds` + 1/60: the only
// frame whose start lies within 5 ms of `seconds`.
std::string capturedFrame(const PrivateXServer& server, double seconds, const TempFolder& output) {
    const std::string folder = output.file("frames");
    const ProgramResult drawn = runProgram(
        "env DISPLAY=" + server.display + " " + capture + " --data " VELKOR_DATA_DIR " --from " +
            secondsText(seconds - 0.005) + " --to " + secondsText(seconds + 0.005) + " --frames '" +
            folder + "' --quiet",
        output.path.string());
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    char name[16];
    std::snprintf(name, sizeof name, "/%06ld.png", std::lround(seconds * 60));
    return folder + name;
}

// Times a few seconds before a moment in scenes 8 and 6 (the frame shown depends on when the
// pause came). The floors are 5 dB below what the scaled picture gave over runs (39.8 to 40.8 and
// 32.1 to 32.8 dB, the screen scaled back with Lanczos), far above the cut and misplaced picture
// of a window drawn at 1280x720 in a corner (10.9 and 16.7 dB).
struct Moment {
    const char* from;
    int scene;
    double floorDb;
};

TEST(Fullscreen, OnAScreenThatCannotSwitchShowsTheWholeFrameScaled) {
    const Moment moments[] = {{"96", 8, 34.8}, {"78", 6, 27.1}};
    for (const Moment& moment : moments) {
        SCOPED_TRACE(testing::Message() << "--from " << moment.from);
        // A server for each run, where no window of an earlier run can take the keys.
        PrivateXServer server("1920x1080x24");
        ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
        TempFolder output;
        const ShownFrame shown = pausedFrameOnScreen(server, moment.from, output);
        ASSERT_FALSE(shown.screenshot.empty()) << "no jump was answered";
        ASSERT_EQ(shown.scene, moment.scene);
        const std::string scaled = output.file("scaled.png");
        shellOutput("convert '" + shown.screenshot +
                    "' -filter Lanczos -resize '1280x720!' "
                    "-depth 8 '" +
                    scaled + "' 2>&1");
        sf::Image onScreen, captured;
        ASSERT_TRUE(onScreen.loadFromFile(scaled));
        ASSERT_TRUE(captured.loadFromFile(capturedFrame(server, shown.seconds, output)));
        const double psnr = rgbPsnr(onScreen, captured);
        EXPECT_GE(psnr, moment.floorDb);
        std::printf("scene %d at %.3f s: %.1f dB\n", shown.scene, shown.seconds, psnr);
    }
}

// Xorg's dummy driver: a screen of 1920x1080 that can switch to 1280x720, as a monitor's can.
const char* const dummyConfig = R"(Section "Monitor"
  Identifier "monitor"
  HorizSync 28.0-80.0
  VertRefresh 48.0-75.0
  Modeline "1920x1080" 148.50 1920 2008 2052 2200 1080 1084 1089 1125 +hsync +vsync
  Modeline "1280x720" 74.25 1280 1390 1430 1650 720 725 730 750 +hsync +vsync
EndSection
Section "Device"
  Identifier "card"
  Driver "dummy"
  VideoRam 32768
EndSection
Section "Screen"
  Identifier "screen"
  Device "card"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1920x1080" "1280x720"
  EndSubSection
EndSection
Section "ServerFlags"
  Option "AutoAddDevices" "false"
EndSection
)";

// An Xorg server of the test's own with the dummy driver, on a display it picks itself. Its
// configuration and log stay in its folder; it is stopped when the object goes.
struct DummyXorg {
    DummyXorg() {
        std::ofstream(folder.file("xorg.conf")) << dummyConfig;
        if (shellOutput("command -v Xorg").empty()) {
            problem = "Xorg is not installed (Debian packages xserver-xorg-core and "
                      "xserver-xorg-video-dummy)";
            return;
        }
        server = startProgram("Xorg -displayfd 1 -noreset -nolisten tcp -logfile '" +
                                  folder.file("xorg.log") + "' -config '" +
                                  folder.file("xorg.conf") + "'",
                              folder.path.string());
        if (!waitForText(server.outPath, "\n", server, 30)) {
            problem = "Xorg with the dummy driver did not start here:\n" +
                      shellOutput("grep -h '(EE)' '" + folder.file("xorg.log") + "' '" +
                                  server.errPath + "' 2>&1 | tail -n 5");
            return;
        }
        const std::string number = readFile(server.outPath);
        display = ":" + number.substr(0, number.find('\n'));
    }
    ~DummyXorg() {
        if (server.pid > 0) {
            kill(-server.pid, SIGTERM);
            waitProgram(server, 10.0);
        }
    }
    DummyXorg(const DummyXorg&) = delete;
    DummyXorg& operator=(const DummyXorg&) = delete;

    TempFolder folder;
    RunningProgram server{};
    std::string display;  // ":N", empty when the server did not come up
    std::string problem;  // why it did not
};

// The mode the screen shows now, as "WIDTHxHEIGHT".
std::string screenMode(const std::string& display) {
    std::string mode =
        shellOutput("DISPLAY=" + display + " xrandr 2>&1 | awk '/\\*/ {print $1; exit}'");
    mode.erase(mode.find_last_not_of('\n') + 1);
    return mode;
}

// Waits up to ten seconds until the server shows no demo window, so that the next run's window
// is not taken for an earlier one's.
void waitForNoWindow(const std::string& display) {
    const std::string search =
        "DISPLAY=" + display + " xdotool search --onlyvisible --name '^Zarnek Crew' 2>/dev/null";
    for (int wait = 0; wait < 200 && !shellOutput(search).empty(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// How the demo is ended: Escape pressed in its window, or a signal sent to it.
struct Ending {
    const char* name;
    int signal;  // 0 for Escape
};

// Waits for the program to end and returns its wait status; -1 when it did not end in time.
int waitStatus(const RunningProgram& running, double seconds) {
    waitForExit(running, seconds);
    if (isRunning(running)) {
        kill(-running.pid, SIGKILL);
        waitpid(running.pid, nullptr, 0);
        return -1;
    }
    int status = 0;
    waitpid(running.pid, &status, 0);
    return status;
}

// Escape ends with status 0; a signal ends the demo in order and then the program by that
// signal, as a shell expects.
TEST(Fullscreen, TheScreensOwnModeComesBackHoweverTheDemoEnds) {
    const Ending endings[] = {{"Escape", 0}, {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}};
    DummyXorg server;
    if (server.display.empty())
        GTEST_SKIP() << server.problem;
    ASSERT_EQ(screenMode(server.display), "1920x1080");
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        TempFolder folder;
        linkDataFiles(folder);
        const RunningProgram running =
            startProgram("env DISPLAY=" + server.display + " " + fullscreen + " --from 110",
                         folder.path.string());
        const std::string window = waitForWindow(demoWindowTitle, 60, server.display);
        ASSERT_NE(window, "") << readFile(running.errPath);
        ASSERT_TRUE(waitForText(running.outPath, "generic data loaded", running, 60));
        EXPECT_EQ(screenMode(server.display), "1280x720");
        if (ending.signal == 0) {
            EXPECT_EQ(endWithEscape(server.display, running).status, 0);
        } else {
            kill(running.pid, ending.signal);
            const int status = waitStatus(running, 30);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == ending.signal) << status;
        }
        EXPECT_EQ(screenMode(server.display), "1920x1080");
        waitForNoWindow(server.display);
    }
}

}  // namespace
