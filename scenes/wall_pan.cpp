// Scene 8: a wide picture, hung by its top left corner, slides to the left at a constant speed.
#include "scenes/scenes.h"

#include "scenes/scene_rules.h"
#include "sprites/sprites.h"

// Pixels per second, in double precision.
constexpr double panSpeed = 331.33187462462416;

namespace {
// The scene's own state, with the values it starts from.
struct SceneState {
    bool firstFrame = true;
    float sceneClock = 0.0f;  // s
    float wallX = 0.0f;       // pixels, the picture's left edge
};
}  // namespace

static SceneState state;

void sceneWallPan() {
    ImageSprite& wall = *DemoState.wallSprite;
    if (state.firstFrame) {
        wall.sprite.setOrigin(0.0f, 0.0f);
        state.firstFrame = false;
    }
    // Drawn before the move, so the first frame shows the left edge at the screen's left edge.
    wall.sprite.setPosition(state.wallX, 0.0f);
    drawSprite(wall);
    state.wallX = static_cast<float>(state.wallX - panSpeed * DemoState.frameDelta);
    state.sceneClock += DemoState.frameDelta;
    if (state.sceneClock > fourTimeUnits)
        DemoState.currentScene += 1;
    drawFilterOverlay();
}

void resetWallPan() {
    state = SceneState{};
}
