// Scene 6: a wall of 16 x 32 spinning cubes showing stripe patterns on grey, with one picture per
// phase zooming in front of it; the fourth phase hides the wall behind a flip-book on black.
#include "scenes/scenes.h"

#include "scenes/scene_rules.h"
#include "sprites/sprites.h"

#include <SFML/OpenGL.hpp>
#include <GL/glut.h>

#include <array>
#include <cmath>

constexpr int wallRows = 16;
constexpr int wallColumns = 32;
constexpr int pageCount = 4;

using CubePage = std::array<std::array<unsigned char, wallColumns>, wallRows>;

// Row 0 is the top row of the wall, column 0 its left column; 1 is a dark cube, 0 a white one.
// The pages are stripes: odd rows, even rows, odd columns, even columns.
static constexpr std::array<CubePage, pageCount> stripePages() {
    std::array<CubePage, pageCount> pages{};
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

static constexpr std::array<CubePage, pageCount> cubePages = stripePages();

// The pictures of phases 0 to 2; phase 3 shows the flip-book instead.
static constexpr TurningPicture phasePictures[3] = {
    {&DemoRecord::dudeSprite, 1.0f}, {&DemoRecord::leafSprite, -1.0f}, {&DemoRecord::bongSprite, 1.0f}};

static bool firstFrame = true;
static float phaseClock = 0.0f;  // s; also drives the cubes' spin and the wall's bobbing
static float pageClock = 0.0f;   // s
static int page = 0;             // 0..3, index into cubePages
static int phase = 0;            // 0..3
static float zoom = 0.0f;
static float turn = 0.0f;        // degrees

// freeglut refuses to draw its shapes until it has been initialised.
static void initialiseGlut() {
    char programName[] = "velkor";
    char* arguments[] = {programName, nullptr};
    int argumentCount = 1;
    glutInit(&argumentCount, arguments);
}

static void startScene() {
    initialiseGlut();
    glDisable(GL_FOG);
    DemoState.dudeSprite->sprite.setPosition(640.0f, 360.0f);
    DemoState.leafSprite->sprite.setPosition(640.0f, 360.0f);
    DemoState.bongSprite->sprite.setPosition(640.0f, 360.0f);
}

// Each cube has its own matrix push, rotation about its diagonal and material, row 15 first.
static void drawWall() {
    static const GLfloat dark[] = {0.25f, 0.25f, 0.25f, 1.0f};
    static const GLfloat white[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const CubePage& pattern = cubePages[page];
    const float edge = 0.25f + 0.25f * DemoState.beatPulse;
    glTranslatef(-8.25f, -4.25f, -4.5f);
    glTranslatef(0.0f, 0.0f, 0.5f * std::sin(phaseClock));
    for (int row = wallRows - 1; row >= 0; --row) {
        glTranslatef(0.0f, 0.5f, 0.0f);
        glPushMatrix();
        for (int column = 0; column < wallColumns; ++column) {
            glTranslatef(0.5f, 0.0f, 0.0f);
            glPushMatrix();
            glRotatef(50.0f * phaseClock, 1.0f, 1.0f, 1.0f);
            glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE,
                         pattern[row][column] ? dark : white);
            glutSolidCube(edge);
            glPopMatrix();
        }
        glPopMatrix();
    }
}

static void drawZoomingPicture() {
    const TurningPicture& shown = phasePictures[phase];
    ImageSprite& picture = *(DemoState.*shown.picture);
    zoom += 0.5f * DemoState.frameDelta;
    turn += 2.0f * DemoState.frameDelta;
    const float scale = 0.5f + zoom + 0.25f * DemoState.beatPulse;
    picture.sprite.setScale(scale, scale);
    setSpriteRotation(picture, shown.turnSign * turn);
    drawSprite(picture);
    if (phaseClock > doubleTimeUnit) {
        phase += 1;
        phaseClock = 0.0f;
        turn = 0.0f;
        zoom = 0.0f;
    }
}

static void drawFlipBookOnBlack() {
    ImageSprite& black = *DemoState.blackScreenSprite;
    black.sprite.setColor(sf::Color(255, 255, 255, 255));
    drawSprite(black);
    playSequence(*DemoState.morvaSequence);
    if (phaseClock > doubleTimeUnit)
        DemoState.currentScene += 1;
}

void sceneCubeWall() {
    if (firstFrame) {
        startScene();
        firstFrame = false;
    }
    phaseClock += DemoState.frameDelta;
    pageClock += DemoState.frameDelta;
    if (pageClock > timeUnit * 0.25f) {
        pageClock = 0.0f;
        page += 1;
        // Once per cycle of the pages the frame is left blank: only the main loop's clear shows.
        if (page == pageCount) {
            page = 0;
            return;
        }
    }
    // Leaves the clear colour at this grey, so that every later frame is cleared to it.
    DemoState.window->clear(sf::Color(128, 128, 128, 255));
    // Each cube's material is set before it is drawn and the matrices are reset every frame, so a
    // wall left out while replaying leaves nothing that a drawn frame would see.
    if (DemoState.drawing)
        drawWall();
    if (phase < 3)
        drawZoomingPicture();
    else
        drawFlipBookOnBlack();
    drawFilterOverlay();
}
