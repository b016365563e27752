// The demo programs as a viewer runs them: console output, Escape, window close, no display.
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

const std::string windowed = VELKOR_BINARY_DIR "/velkor-windowed";
const std::string fullscreen = VELKOR_BINARY_DIR "/velkor";
const std::string title = "Zarnek Crew - Plovik Crew (party edition)";

// A folder holding every data file of the build but the ones named.
void linkDataFiles(const TempFolder& folder, const std::set<std::string>& leftOut) {
    for (const auto& entry : std::filesystem::directory_iterator(VELKOR_DATA_DIR)) {
        const std::string name = entry.path().filename().string();
        if (!leftOut.count(name))
            std::filesystem::create_symlink(entry.path(), folder.path / name);
    }
}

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

// Starts the program, waits for its window and sends Escape.
ProgramResult runAndPressEscape(const std::string& program, const TempFolder& folder) {
    const RunningProgram running = startProgram(program, folder.path.string());
    const std::string window = waitForWindow(title, 60);
    EXPECT_NE(window, "") << "no window appeared";
    if (!window.empty())
        shellOutput("xdotool windowfocus --sync " + window + " key Escape 2>&1");
    return waitProgram(running, 60);
}

std::string startUpPart(const std::string& out) {
    const std::string end = "generic data loaded\n";
    const size_t at = out.find(end);
    return at == std::string::npos ? out : out.substr(0, at + end.size());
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

TEST(Program, FullscreenAndWindowedPrintTheSame) {
    TempFolder folder;
    linkDataFiles(folder, {});
    const ProgramResult full = runAndPressEscape(fullscreen, folder);
    const ProgramResult window = runAndPressEscape(windowed, folder);
    EXPECT_EQ(full.status, 0);
    EXPECT_EQ(full.out, window.out);
}

TEST(Program, ClosingTheWindowEndsWithStatusZero) {
    TempFolder folder;
    linkDataFiles(folder, {});
    const RunningProgram running = startProgram(windowed, folder.path.string());
    const std::string window = waitForWindow(title, 60);
    ASSERT_NE(window, "");
    EXPECT_TRUE(sendCloseRequest(window));
    const ProgramResult result = waitProgram(running, 60);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(startUpPart(result.out), expectedStartUp({}));
}

TEST(Program, WithoutADisplaySaysSoAndFails) {
    TempFolder folder;
    linkDataFiles(folder, {});
    const ProgramResult result = runProgram("env -u DISPLAY " + windowed, folder.path.string());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "starting demo\n");
    EXPECT_EQ(result.err, "velkor: cannot open the display; set DISPLAY to a running X server\n");
}

}  // namespace
