// Scene 1: the shop picture turns and grows behind the model floating towards the viewer, the
// logo turns the other way in front; the scene fades in from black and the logo fades out.
#include "scenes/scenes.h"

#include "model/model.h"
#include "scenes/scene_rules.h"
#include "sprites/sprites.h"

#include <SFML/OpenGL.hpp>

static bool firstFrame = true;
static int phase = 0;             // 0 fade in, 1 hold, 2 logo fade out, 3 hold
static float phaseClock = 0.0f;   // s
static float spin = 0.0f;         // degrees
static float shopScale = 1.0f;
static float modelDepth = -0.55f;  // eye-space units
static float logoAlpha = 255.0f;
static float blackAlpha = 255.0f;

// The light stays at the eye for the rest of the run; the model-view matrix is the identity here.
static void moveLightToEye() {
    const GLfloat eye[] = {0.0f, 0.0f, 0.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, eye);
}

// Tests the phase's limit on the clock as it was before this frame's time is added.
static void stepPhase() {
    switch (phase) {
    case 0:
        blackAlpha = 255.0f - (255.0f / timeUnit) * phaseClock;
        if (phaseClock > timeUnit) {
            phaseClock = 0.0f;
            phase = 1;
        }
        break;
    case 1:
        if (phaseClock > 7.328f) {
            phaseClock = 0.0f;
            phase = 2;
        }
        break;
    case 2:
        if (phaseClock > doubleTimeUnit) {
            logoAlpha = 0.0f;
            phaseClock = 0.0f;
            phase = 3;
        } else {
            logoAlpha = 255.0f - (255.0f / doubleTimeUnit) * phaseClock;
        }
        break;
    case 3:
        if (phaseClock > timeUnit)
            DemoState.currentScene += 1;
        break;
    }
}

// The model lies turned 90 degrees about x below the floating origin and swells on the beat.
static void drawModel() {
    glPushMatrix();
    glTranslatef(0.0f, -0.1f, 0.0f);
    glTranslatef(0.0f, 0.0f, -0.9f);
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    const float size = 0.1f + 0.0625f * DemoState.beatPulse;
    glScalef(size, size, size);
    glmDraw(DemoState.zarnekModel, GlmRenderSmooth);
    glPopMatrix();
}

void sceneOpening() {
    if (firstFrame) {
        moveLightToEye();
        firstFrame = false;
    }
    stepPhase();
    const float frameDelta = DemoState.frameDelta;
    phaseClock += frameDelta;
    modelDepth += 0.1f * frameDelta;
    shopScale += 0.2f * frameDelta;
    glTranslatef(0.0f, 0.1f, modelDepth);

    ImageSprite& shop = *DemoState.shopSprite;
    ImageSprite& logo = *DemoState.logoSprite;
    shop.sprite.setPosition(640.0f, 360.0f);
    shop.sprite.setScale(shopScale, shopScale);
    spin += frameDelta;
    setSpriteRotation(shop, spin);
    setWhiteAlpha(logo, logoAlpha);
    setSpriteRotation(logo, -spin);

    drawSprite(shop);
    if (DemoState.drawing)
        drawModel();
    logo.sprite.setPosition(640.0f, 360.0f);
    drawSprite(logo);
    if (phase == 0) {
        setWhiteAlpha(*DemoState.blackScreenSprite, blackAlpha);
        drawSprite(*DemoState.blackScreenSprite);
    }
    drawFilterOverlay();
}
