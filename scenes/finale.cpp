// Scene 10: a flip-book, then a black screen fading in over everything, then the end of the demo.
#include "scenes/scenes.h"

#include "scenes/scene_rules.h"
#include "sprites/sprites.h"

namespace {
// The scene's own state, with the values it starts from.
struct SceneState {
    int phase = 0;            // 0 flip-book, 1 fade to black, 2 black
    float phaseClock = 0.0f;  // s
    float blackAlpha = 0.0f;
};
}  // namespace

static SceneState state;

static void stepPhase() {
    switch (state.phase) {
    case 0:
        if (state.phaseClock > timeUnit + doubleTimeUnit) {
            state.phaseClock = 0.0f;
            state.phase = 1;
        }
        break;
    case 1:
        state.blackAlpha = (255.0f / timeUnit) * state.phaseClock;
        if (state.phaseClock > timeUnit) {
            state.phase = 2;
            state.blackAlpha = 255.0f;
            state.phaseClock = 0.0f;
        }
        break;
    case 2:
        if (state.phaseClock > finaleBlackHold)
            DemoState.currentScene += 1;
        break;
    }
}

void sceneFinale() {
    state.phaseClock += DemoState.frameDelta;
    stepPhase();
    playSequence(*DemoState.horaSequence);
    drawFilterOverlay();
    // The only layer above the filter overlay.
    setWhiteAlpha(*DemoState.blackScreenSprite, state.blackAlpha);
    drawSprite(*DemoState.blackScreenSprite);
}

void resetFinale() {
    state = SceneState{};
}
