// Scene 1: the shop picture turns and grows behind the model floating towards the viewer, the
// logo turns the other way in front; the scene fades in from black and the logo fades out.
#include "scenes/scenes.h"

#include "model/model.h"
#include "scenes/scene_rules.h"
#include "sprites/sprites.h"

#include <SFML/OpenGL.hpp>

namespace {
// The scene's own state, with the values it starts from.
struct SceneState {
    bool firstFrame = true;
    int phase = 0;             // 0 fade in, 1 hold, 2 logo fade out, 3 hold
    float phaseClock = 0.0f;   // s
    float spin = 0.0f;         // degrees
    float shopScale = 1.0f;
    float modelDepth = -0.55f;  // eye-space units
    float logoAlpha = 255.0f;
    float blackAlpha = 255.0f;
};
}  // namespace

static SceneState state;

// The model's triangles compiled once, on the first frame that draws them: on a software
// renderer the tens of thousands of per-vertex calls a frame are time the rasteriser waits for.
// The list holds the same vertices in the same order, so the pixels are those of drawing it
// call by call. It outlives a rehearsal's restart, as the model does.
static GLuint modelList = 0;

// The light stays at the eye for the rest of the run; the model-view matrix is the identity here.
static void moveLightToEye() {
    const GLfloat eye[] = {0.0f, 0.0f, 0.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, eye);
}

// Tests the phase's limit on the clock as it was before this frame's time is added.
static void stepPhase() {
    switch (state.phase) {
    case 0:
        state.blackAlpha = 255.0f - (255.0f / timeUnit) * state.phaseClock;
        if (state.phaseClock > timeUnit) {
            state.phaseClock = 0.0f;
            state.phase = 1;
        }
        break;
    case 1:
        if (state.phaseClock > fourTimeUnits) {
            state.phaseClock = 0.0f;
            state.phase = 2;
        }
        break;
    case 2:
        if (state.phaseClock > doubleTimeUnit) {
            state.logoAlpha = 0.0f;
            state.phaseClock = 0.0f;
            state.phase = 3;
        } else {
            state.logoAlpha = 255.0f - (255.0f / doubleTimeUnit) * state.phaseClock;
        }
        break;
    case 3:
        if (state.phaseClock > timeUnit)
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
    if (modelList == 0)
        modelList = glmList(DemoState.zarnekModel, GlmRenderSmooth);
    if (modelList != 0)
        glCallList(modelList);
    else
        glmDraw(DemoState.zarnekModel, GlmRenderSmooth);
    glPopMatrix();
}

void sceneOpening() {
    if (state.firstFrame) {
        moveLightToEye();
        state.firstFrame = false;
    }
    stepPhase();
    const float frameDelta = DemoState.frameDelta;
    state.phaseClock += frameDelta;
    state.modelDepth += 0.1f * frameDelta;
    state.shopScale += 0.2f * frameDelta;
    glTranslatef(0.0f, 0.1f, state.modelDepth);

    ImageSprite& shop = *DemoState.shopSprite;
    ImageSprite& logo = *DemoState.logoSprite;
    shop.sprite.setPosition(screenCentre);
    shop.sprite.setScale(state.shopScale, state.shopScale);
    state.spin += frameDelta;
    setSpriteRotation(shop, state.spin);
    setWhiteAlpha(logo, state.logoAlpha);
    setSpriteRotation(logo, -state.spin);

    drawSprite(shop);
    if (DemoState.drawing)
        drawModel();
    logo.sprite.setPosition(screenCentre);
    drawSprite(logo);
    if (state.phase == 0) {
        setWhiteAlpha(*DemoState.blackScreenSprite, state.blackAlpha);
        drawSprite(*DemoState.blackScreenSprite);
    }
    drawFilterOverlay();
}

void resetOpening() {
    state = SceneState{};
}
