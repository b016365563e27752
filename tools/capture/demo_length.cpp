// The number of frames the demo runs at a fixed step, worked out from the scenes' phase limits
// alone: each scene adds the frame time to single-precision clocks and hands over when one passes
// its limit, so the count follows from the same float sums without drawing anything.
#include "tools/capture/capture.h"

#include "driver/driver.h"
#include "scenes/scene_rules.h"

#include <algorithm>

// The opening tests its phase clock before adding the frame's time; the other scenes after.
constexpr SceneId openingScene = 1;

// The cube wall's blank frames (advanceCubeWallPages) do not test the phase clock.
constexpr SceneId cubeWallScene = 6;

// Frames of a scene whose phases each run a clock from 0 past a limit; the frame in which the
// last phase's clock passes is the scene's last.
static int sceneFrames(float step, SceneId scene) {
    const ScenePhases& phases = scenePhases[scene - firstScene];
    const bool testFirst = scene == openingScene;
    CubeWallPages pages;
    float phaseClock = 0.0f;
    int phase = 0;
    for (int frames = 1;; ++frames) {
        if (!testFirst)
            phaseClock += step;
        if (scene == cubeWallScene && advanceCubeWallPages(pages, step))
            continue;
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
