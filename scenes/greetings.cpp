// Scene 5: the greetings picture scrolls up from the middle of the screen over a background,
// swinging to and fro about the middle of its top edge.
#include "scenes/scenes.h"

#include "scenes/scene_rules.h"
#include "sprites/sprites.h"

#include <cmath>

namespace {
// The scene's own state, with the values it starts from.
struct SceneState {
    bool firstFrame = true;
    float sceneClock = 0.0f;         // s
    float scrollY = screenCentre.y;  // pixels, the top edge of the greetings
};
}  // namespace

static SceneState state;

void sceneGreetings() {
    ImageSprite& greets = *DemoState.greetsSprite;
    ImageSprite& background = *DemoState.weedBackgroundSprite;
    if (state.firstFrame) {
        // From here on the position places, and the swing turns about, a point on the top edge.
        greets.sprite.setOrigin(300.0f, 0.0f);
        background.sprite.setPosition(screenCentre);
        state.firstFrame = false;
    }
    state.sceneClock += DemoState.frameDelta;
    if (state.sceneClock > eightTimeUnits)
        DemoState.currentScene += 1;
    setSpriteRotation(greets, 10.0f * std::sin(2.0f * state.sceneClock));
    state.scrollY -= 150.0f * DemoState.frameDelta;
    greets.sprite.setPosition(screenCentre.x, state.scrollY);
    drawSprite(background);
    drawSprite(greets);
    drawFilterOverlay();
}

void resetGreetings() {
    state = SceneState{};
}
