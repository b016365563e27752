// Scene 8: a wide picture, hung by its top left corner, slides to the left at a constant speed.
#include "scenes/scenes.h"

#include "scenes/scene_rules.h"
#include "sprites/sprites.h"

// Pixels per second, in double precision.
constexpr double panSpeed = 331.33187462462416;

static bool firstFrame = true;
static float sceneClock = 0.0f;  // s
static float wallX = 0.0f;       // pixels, the picture's left edge

void sceneWallPan() {
    ImageSprite& wall = *DemoState.wallSprite;
    if (firstFrame) {
        wall.sprite.setOrigin(0.0f, 0.0f);
        firstFrame = false;
    }
    // Drawn before the move, so the first frame shows the left edge at the screen's left edge.
    wall.sprite.setPosition(wallX, 0.0f);
    drawSprite(wall);
    wallX = static_cast<float>(wallX - panSpeed * DemoState.frameDelta);
    sceneClock += DemoState.frameDelta;
    if (sceneClock > 7.328f)
        DemoState.currentScene += 1;
    drawFilterOverlay();
}
