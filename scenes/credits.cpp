// Scene 7: four credits zoom in one after another, turning alternately one way and the other,
// over a flip-book and a throbbing cross on black.
#include "scenes/scenes.h"

#include "scenes/scene_rules.h"
#include "sprites/sprites.h"

static constexpr TurningPicture credits[4] = {
    {&DemoRecord::credit1Sprite, -1.0f}, {&DemoRecord::credit2Sprite, 1.0f},
    {&DemoRecord::credit3Sprite, -1.0f}, {&DemoRecord::credit4Sprite, 1.0f}};

static float creditClock = 0.0f;  // s
static int creditIndex = 0;       // 0..3
static float turn = 0.0f;         // degrees
static float zoom = 0.0f;

static void drawCross() {
    ImageSprite& cross = *DemoState.crossSprite;
    cross.sprite.setPosition(670.0f, 220.0f);
    const float scale = 0.75f + 0.25f * DemoState.beatPulse;
    cross.sprite.setScale(scale, scale);
    drawSprite(cross);
}

// Each credit stays at the centre where start-up put it and grows from a quarter of its size.
static void drawCredit() {
    const TurningPicture& shown = credits[creditIndex];
    ImageSprite& credit = *(DemoState.*shown.picture);
    turn += 4.0f * DemoState.frameDelta;
    zoom += 0.5f * DemoState.frameDelta;
    credit.sprite.setScale(zoom + 0.25f, zoom + 0.25f);
    setSpriteRotation(credit, shown.turnSign * turn);
    drawSprite(credit);
    if (creditClock > timeUnit) {
        if (creditIndex < 3)
            creditIndex += 1;
        else
            DemoState.currentScene += 1;
        creditClock = 0.0f;
        turn = 0.0f;
        zoom = 0.0f;
    }
}

void sceneCredits() {
    creditClock += DemoState.frameDelta;
    // Scene 6 left the black screen opaque; it is drawn as it is.
    drawSprite(*DemoState.blackScreenSprite);
    playSequence(*DemoState.weed3Sequence);
    drawCross();
    drawCredit();
    drawFilterOverlay();
}
