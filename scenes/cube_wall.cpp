// Scene 6: a wall of 16 x 32 spinning cubes showing stripe patterns on grey, with one picture per
// phase zooming in front of it; the fourth phase hides the wall behind a flip-book on black.
#include "scenes/scenes.h"

#include "scenes/sampled_texel.h"
#include "scenes/scene_rules.h"
#include "sprites/sprites.h"

#include <SFML/OpenGL.hpp>
#include <GL/glut.h>

#include <array>
#include <cmath>

constexpr int wallRows = 16;
constexpr int wallColumns = 32;

using CubePage = std::array<std::array<unsigned char, wallColumns>, wallRows>;

// Row 0 is the top row of the wall, column 0 its left column; 1 is a dark cube, 0 a white one.
// The pages are stripes: odd rows, even rows, odd columns, even columns.
static constexpr std::array<CubePage, cubeWallPageCount> stripePages() {
    std::array<CubePage, cubeWallPageCount> pages{};
    for (int row = 0; row < wallRows; ++row) {
        for (int column = 0; column < wallColumns; ++column) {
            pages[0][row][column] = row % 2 == 1;
            pages[1][row][column] = row % 2 == 0;
            pages[2][row][column] = column % 2 == 1;
            pages[3][row][column] = column % 2 == 0;
        }
    }
    return pages;
}

static constexpr std::array<CubePage, cubeWallPageCount> cubePages = stripePages();

// The pictures of phases 0 to 2; phase 3 shows the flip-book instead.
static constexpr TurningPicture phasePictures[3] = {{&DemoRecord::dudeSprite, 1.0f},
                                                    {&DemoRecord::leafSprite, -1.0f},
                                                    {&DemoRecord::bongSprite, 1.0f}};

namespace {
// The scene's own state, with the values it starts from.
struct SceneState {
    bool firstFrame = true;
    float phaseClock = 0.0f;  // s; also drives the cubes' spin and the wall's bobbing
    CubeWallPages pages;      // which of cubePages the wall shows
    int phase = 0;            // 0..3
    float zoom = 0.0f;
    float turn = 0.0f;        // degrees
    bool texelProbed = false;  // the cubes' sampled texel read on this run of the scene
};
}  // namespace

static SceneState state;

// What the cubes sample; kept across runs of the scene, probed anew on each.
static SampledTexel cubeTexel;

// freeglut refuses to draw its shapes until it has been initialised, and ends the program when it
// is initialised twice, which a rehearsal's jump back to an earlier scene would do.
static void initialiseGlut() {
    static bool initialised = false;
    if (initialised)
        return;
    initialised = true;
    char programName[] = "velkor";
    char* arguments[] = {programName, nullptr};
    int argumentCount = 1;
    glutInit(&argumentCount, arguments);
}

static void startScene() {
    initialiseGlut();
    glDisable(GL_FOG);
    DemoState.dudeSprite->sprite.setPosition(screenCentre);
    DemoState.leafSprite->sprite.setPosition(screenCentre);
    DemoState.bongSprite->sprite.setPosition(screenCentre);
}

// Clears the colour buffer only, and leaves the clear colour at this grey, so that every later
// frame is cleared to it. The graphics library's own clear would also unbind the texture that the
// cubes are drawn with and reset the texture matrix.
static void clearToGrey() {
    glClearColor(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Each cube has its own matrix push, rotation about its diagonal and material, row 15 first.
// Without `cubesShown` every matrix and material call is made but no cube is drawn, so the
// OpenGL state after the wall is the same either way.
static void drawWall(bool cubesShown) {
    static const GLfloat dark[] = {0.25f, 0.25f, 0.25f, 1.0f};
    static const GLfloat white[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const CubePage& pattern = cubePages[state.pages.page];
    const float edge = 0.25f + 0.25f * DemoState.beatPulse;
    glTranslatef(-8.25f, -4.25f, -4.5f);
    glTranslatef(0.0f, 0.0f, 0.5f * std::sin(state.phaseClock));
    for (int row = wallRows - 1; row >= 0; --row) {
        glTranslatef(0.0f, 0.5f, 0.0f);
        glPushMatrix();
        for (int column = 0; column < wallColumns; ++column) {
            glTranslatef(0.5f, 0.0f, 0.0f);
            glPushMatrix();
            glRotatef(50.0f * state.phaseClock, 1.0f, 1.0f, 1.0f);
            glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE,
                         pattern[row][column] ? dark : white);
            if (cubesShown)
                glutSolidCube(edge);
            glPopMatrix();
        }
        glPopMatrix();
    }
}

// In the last phase the black screen is drawn over the whole frame, so the cubes would be shaded
// only to be painted over: they are left out, which leaves the very pixels. Their depth values
// go unread (the sprites after them do not test depth) and the next frame clears them.
static bool wallIsHidden() {
    return state.phase == 3 && coversWholeTarget(*DemoState.window, *DemoState.blackScreenSprite);
}

static void drawWallOrItsState() {
    if (wallIsHidden()) {
        drawWall(false);
        return;
    }
    // Only clears have touched the frame yet, as the probe needs.
    if (!state.texelProbed) {
        probeSampledTexel(cubeTexel);
        state.texelProbed = true;
    }
    bindSampledTexel(cubeTexel);
    drawWall(true);
    unbindSampledTexel(cubeTexel);
}

static void drawZoomingPicture() {
    const TurningPicture& shown = phasePictures[state.phase];
    ImageSprite& picture = *(DemoState.*shown.picture);
    state.zoom += 0.5f * DemoState.frameDelta;
    state.turn += 2.0f * DemoState.frameDelta;
    const float scale = 0.5f + state.zoom + 0.25f * DemoState.beatPulse;
    picture.sprite.setScale(scale, scale);
    setSpriteRotation(picture, shown.turnSign * state.turn);
    drawSprite(picture);
    if (state.phaseClock > doubleTimeUnit) {
        state.phase += 1;
        state.phaseClock = 0.0f;
        state.turn = 0.0f;
        state.zoom = 0.0f;
    }
}

static void drawFlipBookOnBlack() {
    ImageSprite& black = *DemoState.blackScreenSprite;
    black.sprite.setColor(sf::Color(255, 255, 255, 255));
    drawSprite(black);
    playSequence(*DemoState.morvaSequence);
    if (state.phaseClock > doubleTimeUnit)
        DemoState.currentScene += 1;
}

void sceneCubeWall() {
    if (state.firstFrame) {
        startScene();
        state.firstFrame = false;
    }
    state.phaseClock += DemoState.frameDelta;
    // Once per cycle of the pages the frame is left blank: only the main loop's clear shows.
    if (advanceCubeWallPages(state.pages, DemoState.frameDelta))
        return;
    clearToGrey();
    // Each cube's material is set before it is drawn and the matrices are reset every frame, so a
    // wall left out while replaying leaves nothing that a drawn frame would see.
    if (DemoState.drawing)
        drawWallOrItsState();
    if (state.phase < 3)
        drawZoomingPicture();
    else
        drawFlipBookOnBlack();
    drawFilterOverlay();
}

void resetCubeWall() {
    state = SceneState{};
}
