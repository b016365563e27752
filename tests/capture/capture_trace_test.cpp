// The trace of the whole demo captured at 60 fps: the scenes change at the frames the timeline
// pins, and the beat pulse rises on the music's beats, at their times.
#include "tests/capture/capture_program.h"
#include "tests/support/demo_frames.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

constexpr double frameStep = 1.0f / 60.0f;
// 131 BPM at speed 6: a beat is four rows, 0.458 s, and four beats make a bar of 1.832 s, the
// scenes' time unit. These are the ideal times, which the music keeps to the end.
constexpr double beatSeconds = 0.458;

// The first frame whose time after its step has reached `seconds`: the frame whose update reads
// the music at or after that time.
int firstFrameReaching(double seconds) {
    return std::max(0, static_cast<int>(std::ceil(seconds / frameStep - 1e-6)) - 1);
}

struct TraceLine {
    int frame;
    double time;
    int scene;
    double beatPulse;
};

std::vector<TraceLine> wholeDemoTrace() {
    TempFolder output;
    const ProgramResult result = runCapture("--trace '" + output.file("trace") + "'", "", 280.0);
    EXPECT_EQ(result.status, 0) << result.err;
    std::vector<TraceLine> trace;
    for (const std::string& text : linesOf(readFile(output.file("trace")))) {
        std::istringstream fields(text);
        TraceLine line{};
        fields >> line.frame >> line.time >> line.scene >> line.beatPulse;
        EXPECT_FALSE(fields.fail()) << text;
        trace.push_back(line);
    }
    return trace;
}

const std::vector<TraceLine>& trace() {
    static const std::vector<TraceLine> lines = wholeDemoTrace();
    return lines;
}

TEST(CaptureTrace, ScenesChangeAtTheTimelinesFramesAndEveryFrameIsListedOnce) {
    const std::vector<TraceLine>& lines = trace();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(framesAt60Fps));
    std::vector<int> firstFrames;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].frame, static_cast<int>(i));
        EXPECT_NEAR(lines[i].time, (static_cast<double>(i) + 1) * frameStep, 1e-6) << i;
        if (i == 0 || lines[i].scene != lines[i - 1].scene) {
            EXPECT_EQ(lines[i].scene, static_cast<int>(firstFrames.size()) + 1) << i;
            firstFrames.push_back(static_cast<int>(i));
        }
    }
    EXPECT_EQ(firstFrames,
              (std::vector<int>{0, 881, 1761, 2641, 3521, 4401, 5281, 5721, 6161, 6601}));
}

// Every beat, and so every bar line, raises the pulse on the frame its ideal time gives, or on the
// next one, over the whole demo; the pulse is then 1 less this frame's fall.
TEST(CaptureTrace, BeatPulseRisesOnEveryBeatOfTheMusicAtItsTime) {
    const std::vector<TraceLine>& lines = trace();
    ASSERT_FALSE(lines.empty());
    int expectedBeat = 0;
    double previous = 0.0;
    for (const TraceLine& line : lines) {
        if (line.beatPulse > previous) {
            const int idealFrame = firstFrameReaching(expectedBeat * beatSeconds);
            EXPECT_GE(line.frame, idealFrame) << "beat " << expectedBeat;
            EXPECT_LE(line.frame, idealFrame + 1) << "beat " << expectedBeat;
            EXPECT_NEAR(line.beatPulse, 1.0 - 3.0 * frameStep, 1e-6) << "frame " << line.frame;
            ++expectedBeat;
        }
        previous = line.beatPulse;
    }
    const double lastTime = lines.back().time;
    EXPECT_EQ(expectedBeat, static_cast<int>(std::floor(lastTime / beatSeconds)) + 1);
}

}  // namespace
