// The frame body shared by every driver of the timeline.
#include "driver/frame.h"

#include "driver/demo_state.h"
#include "driver/music.h"
#include "driver/scene_dispatch.h"

#include <SFML/OpenGL.hpp>

bool renderFrame() {
    if (DemoState.drawing)
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    if (DemoState.currentScene == endOfDemo)
        return false;
    DemoState.demoTime += DemoState.frameDelta;
    if (SceneRoutine routine = sceneRoutine(DemoState.currentScene))
        routine();
    return true;
}

bool stepFrame(float frameDelta, const std::function<void()>& present) {
    DemoState.frameDelta = frameDelta;
    if (!renderFrame())
        return false;
    present();
    updateBeatPulse();
    return true;
}
