// The number of frames the demo runs at a fixed step, worked out from the scenes' clocks alone:
// each scene adds the frame time to single-precision clocks and hands over when one passes its
// limit, so the count follows from the same float sums without drawing anything.
#include "tools/capture/capture.h"

#include "scenes/scene_rules.h"

#include <initializer_list>

// Frames of a scene whose phases each run a clock from 0 past a limit, as its routine runs them:
// the clock is tested before the frame's time is added when `testFirst`, after it otherwise,
// and the frame in which the last phase's clock passes is the scene's last.
static int phasedSceneFrames(float step, bool testFirst, std::initializer_list<float> limits) {
    const float* limit = limits.begin();
    float clock = 0.0f;
    for (int frames = 1;; ++frames) {
        if (!testFirst)
            clock += step;
        if (clock > *limit) {
            if (++limit == limits.end())
                return frames;
            clock = 0.0f;
        }
        if (testFirst)
            clock += step;
    }
}

// The cube wall: three pictures and a flip-book of doubleTimeUnit each; every fourth change of
// the cube pattern (a quarter timeUnit apart) leaves a frame blank, and a blank frame does not
// test the phase's clock.
static int cubeWallFrames(float step) {
    float phaseClock = 0.0f, pageClock = 0.0f;
    int page = 0, phase = 0;
    for (int frames = 1;; ++frames) {
        phaseClock += step;
        pageClock += step;
        if (pageClock > timeUnit * 0.25f) {
            pageClock = 0.0f;
            page = (page + 1) % 4;
            if (page == 0)
                continue;
        }
        if (phaseClock > doubleTimeUnit) {
            if (phase == 3)
                return frames;
            ++phase;
            phaseClock = 0.0f;
        }
    }
}

int demoFrameCount(int fps) {
    const float step = 1.0f / static_cast<float>(fps);
    return phasedSceneFrames(step, true, {timeUnit, fourTimeUnits, doubleTimeUnit, timeUnit}) +
           phasedSceneFrames(step, false, {doubleTimeUnit, doubleTimeUnit, doubleTimeUnit,
                                           doubleTimeUnit}) +
           phasedSceneFrames(step, false, {fourTimeUnits, fourTimeUnits}) +
           phasedSceneFrames(step, false, {doubleTimeUnit, doubleTimeUnit, doubleTimeUnit,
                                           doubleTimeUnit}) +
           phasedSceneFrames(step, false, {eightTimeUnits}) + cubeWallFrames(step) +
           phasedSceneFrames(step, false, {timeUnit, timeUnit, timeUnit, timeUnit}) +
           phasedSceneFrames(step, false, {fourTimeUnits}) +
           phasedSceneFrames(step, false, {fourTimeUnits}) +
           phasedSceneFrames(step, false, {timeUnit + doubleTimeUnit, timeUnit, finaleBlackHold});
}
