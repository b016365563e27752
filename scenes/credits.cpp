// Scene 7: four credits zoom in one after another, turning alternately one way and the other,
// over a flip-book and a throbbing cross on black.
#include "scenes/scenes.h"

#include "scenes/scene_rules.h"
#include "sprites/sprites.h"

static constexpr TurningPicture credits[4] = {
    {&DemoRecord::credit1Sprite, -1.0f}, {&DemoRecord::credit2Sprite, 1.0f},
    {&DemoRecord::credit3Sprite, -1.0f}, {&DemoRecord::credit4Sprite, 1.0f}};

namespace {
// The scene's own state, with the values it starts from.
struct SceneState {
    float creditClock = 0.0f;  // s
    int creditIndex = 0;       // 0..3
    float turn = 0.0f;         // degrees
    float zoom = 0.0f;
};
}  // namespace

static SceneState state;

static void drawCross() {
    ImageSprite& cross = *DemoState.crossSprite;
    cross.sprite.setPosition(670.0f, 220.0f);
    const float scale = 0.75f + 0.25f * DemoState.beatPulse;
    cross.sprite.setScale(scale, scale);
    drawSprite(cross);
}

// Each credit stays at the centre where start-up put it and grows from a quarter of its size.
static void drawCredit() {
    const TurningPicture& shown = credits[state.creditIndex];
    ImageSprite& credit = *(DemoState.*shown.picture);
    state.turn += 4.0f * DemoState.frameDelta;
    state.zoom += 0.5f * DemoState.frameDelta;
    credit.sprite.setScale(state.zoom + 0.25f, state.zoom + 0.25f);
    setSpriteRotation(credit, shown.turnSign * state.turn);
    drawSprite(credit);
    if (state.creditClock > timeUnit) {
        if (state.creditIndex < 3)
            state.creditIndex += 1;
        else
            DemoState.currentScene += 1;
        state.creditClock = 0.0f;
        state.turn = 0.0f;
        state.zoom = 0.0f;
    }
}

void sceneCredits() {
    state.creditClock += DemoState.frameDelta;
    // Scene 6 left the black screen opaque; it is drawn as it is.
    drawSprite(*DemoState.blackScreenSprite);
    playSequence(*DemoState.weed3Sequence);
    drawCross();
    drawCredit();
    drawFilterOverlay();
}

void resetCredits() {
    state = SceneState{};
}
