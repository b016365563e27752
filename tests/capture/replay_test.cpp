// velkor-capture --from replays the frames before the stretch without drawing them: the frames
// it writes, and the trace of every frame up to the stretch's end, are those of a run that draws
// every frame from the start. One stretch of a few frames in each scene, in small frames, and one
// at the demo's own size, where pictures land one texel to a pixel and draw through their own path.
#include "tests/capture/capture_program.h"
#include "tests/support/temp_folder.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// Small frames keep the drawn run quick; every draw still lands in them.
const std::string size = " --size 128x72";
constexpr int stretchFrames = 3;

struct Stretch {
    int scene;
    double from;  // s
};

// Times inside each scene, off the frame grid but for the one on it (30 s: frame 1800); the last
// stretch ends 47 frames before the demo does.
const Stretch stretches[] = {{1, 3.3}, {2, 20.01}, {3, 30.0}, {4, 50.4321}, {5, 66.6},
                             {6, 80.123}, {7, 91.5}, {8, 99.99}, {9, 104.2}, {10, 120.5}};

int firstFrame(double seconds) {
    return static_cast<int>(std::ceil(seconds * 60 - 1e-6));
}

// Half a frame before the first frame after the stretch, clear of the decimal's rounding.
std::string stretchEnd(double from) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", (firstFrame(from) + stretchFrames - 0.5) / 60.0);
    return text;
}

std::string framePath(const TempFolder& folder, const std::string& sub, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "/%06d.png", frame);
    return folder.file(sub) + name;
}

// The run that draws every frame, writing frames from the first stretch to the last one's end.
struct DrawnRun {
    TempFolder folder;
    std::vector<std::string> trace;
};

const DrawnRun& drawnRun() {
    static DrawnRun* run = [] {
        auto* drawn = new DrawnRun;
        const ProgramResult result = runCapture(
            "--no-replay --from " + std::to_string(stretches[0].from) + " --to " +
            stretchEnd(stretches[9].from) + size + " --frames '" + drawn->folder.file("frames") +
            "' --trace '" + drawn->folder.file("trace") + "'");
        EXPECT_EQ(result.status, 0) << result.err;
        drawn->trace = linesOf(readFile(drawn->folder.file("trace")));
        return drawn;
    }();
    return *run;
}

TEST(CaptureReplay, WritesTheFramesAndTraceOfARunThatDrawsEveryFrame) {
    const DrawnRun& drawn = drawnRun();
    ASSERT_GE(drawn.trace.size(), static_cast<std::size_t>(firstFrame(stretches[9].from)));
    for (const Stretch& stretch : stretches) {
        SCOPED_TRACE(testing::Message() << "from " << stretch.from << " s");
        TempFolder output;
        const ProgramResult result =
            runCapture("--from " + std::to_string(stretch.from) + " --to " +
                       stretchEnd(stretch.from) + size + " --frames '" + output.file("frames") +
                       "' --trace '" + output.file("trace") + "'");
        ASSERT_EQ(result.status, 0) << result.err;
        const std::vector<std::string> trace = linesOf(readFile(output.file("trace")));
        const int first = firstFrame(stretch.from);
        ASSERT_EQ(trace.size(), static_cast<std::size_t>(first + stretchFrames));
        // Every line: the replayed frames, the last of which is the state the first drawn frame
        // starts from, and the drawn ones.
        for (std::size_t i = 0; i < trace.size(); ++i)
            ASSERT_EQ(trace[i], drawn.trace[i]) << "trace line " << i;
        int scene = 0;
        std::sscanf(trace[static_cast<std::size_t>(first)].c_str(), "%*d %*f %d", &scene);
        EXPECT_EQ(scene, stretch.scene);
        for (int frame = first; frame < first + stretchFrames; ++frame) {
            const std::string written = readFile(framePath(output, "frames", frame));
            ASSERT_FALSE(written.empty()) << "frame " << frame;
            EXPECT_TRUE(written == readFile(framePath(drawn.folder, "frames", frame)))
                << "frame " << frame << " differs from the drawn run's";
        }
    }
}

// At 1280x720 the filter overlay and the flip-books' frames fall one texel to a pixel, which
// small frames never do. The drawn run goes from the start, so the stretch lies early: scene 2's
// flip-books.
TEST(CaptureReplay, AtTheDemosOwnSizeWritesTheFramesOfARunThatDrawsEveryFrame) {
    const Stretch stretch = {2, 15.2};
    const std::string stretchOptions = "--from " + std::to_string(stretch.from) + " --to " +
                                       stretchEnd(stretch.from) + " --size 1280x720";
    TempFolder drawn, replayed;
    for (const auto& [folder, replay] :
         {std::pair<const TempFolder*, bool>{&drawn, false}, {&replayed, true}}) {
        const ProgramResult result =
            runCapture(stretchOptions + (replay ? "" : " --no-replay") + " --frames '" +
                       folder->file("frames") + "' --trace '" + folder->file("trace") + "'");
        ASSERT_EQ(result.status, 0) << result.err;
    }
    const std::vector<std::string> trace = linesOf(readFile(replayed.file("trace")));
    const int first = firstFrame(stretch.from);
    ASSERT_EQ(trace.size(), static_cast<std::size_t>(first + stretchFrames));
    EXPECT_EQ(trace, linesOf(readFile(drawn.file("trace"))));
    int scene = 0;
    std::sscanf(trace[static_cast<std::size_t>(first)].c_str(), "%*d %*f %d", &scene);
    EXPECT_EQ(scene, stretch.scene);
    for (int frame = first; frame < first + stretchFrames; ++frame) {
        const std::string written = readFile(framePath(replayed, "frames", frame));
        ASSERT_FALSE(written.empty()) << "frame " << frame;
        EXPECT_TRUE(written == readFile(framePath(drawn, "frames", frame)))
            << "frame " << frame << " differs from the drawn run's";
    }
}

// The overlay appears only when asked for, in its panel at the top left, over the same frame.
TEST(CaptureHud, DrawsTheOverlayInItsPanelOnlyWhenAskedFor) {
    TempFolder output;
    const std::string stretch = " --from 40 --to 40.02 --frames '";
    ASSERT_EQ(runCapture(stretch + output.file("plain") + "'").status, 0);
    const ProgramResult withHud = runCapture(stretch + output.file("hud") + "' --hud");
    ASSERT_EQ(withHud.status, 0) << withHud.err;
    EXPECT_EQ(withHud.err, "");
    sf::Image plain, hud;
    ASSERT_TRUE(plain.loadFromFile(framePath(output, "plain", 2400)));
    ASSERT_TRUE(hud.loadFromFile(framePath(output, "hud", 2400)));
    ASSERT_EQ(plain.getSize(), hud.getSize());
    int changedInside = 0, changedOutside = 0;
    for (unsigned y = 0; y < plain.getSize().y; ++y)
        for (unsigned x = 0; x < plain.getSize().x; ++x) {
            const bool inPanel = x >= 8 && x < 260 && y >= 8 && y < 158;
            if (plain.getPixel(x, y) != hud.getPixel(x, y))
                (inPanel ? changedInside : changedOutside) += 1;
        }
    EXPECT_EQ(changedOutside, 0);
    EXPECT_GT(changedInside, 252 * 150 / 2) << "the panel darkens what lies under it";
}

}  // namespace
