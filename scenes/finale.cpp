// Scene 10: a flip-book, then a black screen fading in over everything, then the end of the demo.
#include "scenes/scenes.h"

#include "scenes/scene_rules.h"
#include "sprites/sprites.h"

static int phase = 0;            // 0 flip-book, 1 fade to black, 2 black
static float phaseClock = 0.0f;  // s
static float blackAlpha = 0.0f;

static void stepPhase() {
    switch (phase) {
    case 0:
        if (phaseClock > timeUnit + doubleTimeUnit) {
            phaseClock = 0.0f;
            phase = 1;
        }
        break;
    case 1:
        blackAlpha = (255.0f / timeUnit) * phaseClock;
        if (phaseClock > timeUnit) {
            phase = 2;
            blackAlpha = 255.0f;
            phaseClock = 0.0f;
        }
        break;
    case 2:
        if (phaseClock > 4.0f)
            DemoState.currentScene += 1;
        break;
    }
}

void sceneFinale() {
    phaseClock += DemoState.frameDelta;
    stepPhase();
    playSequence(*DemoState.horaSequence);
    drawFilterOverlay();
    // The only layer above the filter overlay.
    setWhiteAlpha(*DemoState.blackScreenSprite, blackAlpha);
    drawSprite(*DemoState.blackScreenSprite);
}
