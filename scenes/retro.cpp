// Scene 9: a flip-book on black, swelling by a quarter on each beat.
#include "scenes/scenes.h"

#include "scenes/scene_rules.h"
#include "sprites/sprites.h"

namespace {
// The scene's own state, with the values it starts from.
struct SceneState {
    float sceneClock = 0.0f;  // s
};
}  // namespace

static SceneState state;

void sceneRetro() {
    state.sceneClock += DemoState.frameDelta;
    if (state.sceneClock > fourTimeUnits) {
        DemoState.currentScene += 1;
        state.sceneClock = 0.0f;
    }
    ImageSprite& black = *DemoState.blackScreenSprite;
    black.sprite.setColor(sf::Color(255, 255, 255, 255));
    drawSprite(black);
    DemoState.retroSequence->scale = 1.0f + 0.25f * DemoState.beatPulse;
    playSequence(*DemoState.retroSequence);
    drawFilterOverlay();
}

void resetRetro() {
    state = SceneState{};
}
