// The number of frames the demo runs at a fixed step, worked out from the scenes' phase limits
// alone: each scene adds the frame time to single-precision clocks and hands over when one passes
// its limit, so the count follows from the same float sums without drawing anything.
#include "tools/capture/capture.h"

#include "driver/driver.h"
#include "scenes/scene_rules.h"

#include <algorithm>

// The opening tests its phase clock before adding the frame's time; the other scenes after.
constexpr SceneId openingScene = 1;

// The cube wall changes its cube pattern every quarter timeUnit on a clock of its own, and every
// fourth change leaves a frame blank, which does not test the phase clock.
constexpr SceneId cubeWallScene = 6;

// Frames of a scene whose phases each run a clock from 0 past a limit; the frame in which the
// last phase's clock passes is the scene's last.
static int sceneFrames(float step, SceneId scene) {
    const ScenePhases& phases = scenePhases[scene - firstScene];
    const bool testFirst = scene == openingScene;
    const bool blankFrames = scene == cubeWallScene;
    float phaseClock = 0.0f, pageClock = 0.0f;
    int phase = 0, page = 0;
    for (int frames = 1;; ++frames) {
        if (!testFirst)
            phaseClock += step;
        pageClock += step;
        if (blankFrames && pageClock > timeUnit * 0.25f) {
            pageClock = 0.0f;
            page = (page + 1) % 4;
            if (page == 0)
                continue;
        }
        if (phaseClock > phases.limits[phase]) {
            if (++phase == phases.count)
                return frames;
            phaseClock = 0.0f;
        }
        if (testFirst)
            phaseClock += step;
    }
}

int demoFrameCount(int fps) {
    const float step = 1.0f / static_cast<float>(fps);
    int frames = 0;
    for (SceneId scene = firstScene; scene < endOfDemo; ++scene)
        frames += sceneFrames(step, scene);
    return frames;
}

int runLength(const CaptureOptions& options) {
    return std::min(frameAtTime(options.to, options.fps), demoFrameCount(options.fps));
}
