// The frame body shared by every driver of the timeline.
#include "driver/frame.h"

#include "driver/gl_errors.h"
#include "driver/music.h"
#include "driver/scene_dispatch.h"
#include "scenes/demo_state.h"

#include <SFML/OpenGL.hpp>

// Frames rendered so far, for the report of a GL error.
static long framesRendered = 0;

bool renderFrame() {
    if (DemoState.drawing)
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    const SceneId scene = DemoState.currentScene;
    if (scene == endOfDemo)
        return false;
    DemoState.demoTime += DemoState.frameDelta;
    if (SceneRoutine routine = sceneRoutine(scene))
        routine();
    checkFrameForGlErrors(scene, framesRendered++);
    return true;
}

bool stepFrame(float frameDelta, const std::function<void()>& present, bool show) {
    DemoState.frameDelta = frameDelta;
    if (!renderFrame() || !show)
        return false;
    present();
    updateBeatPulse();
    return true;
}
