// Time constants and drawing rules that the scene routines share.
#pragma once

#include "scenes/demo_state.h"
#include "scenes/tempo.h"

#include <SFML/Config.hpp>
#include <SFML/System/Vector2.hpp>

struct ImageSprite;
struct FrameSequence;

// The unit every scene timing is built from, s: a bar of the music, as a single division of
// whole numbers, so the very float of 1.832.
constexpr float timeUnit = static_cast<float>(barFrames) / static_cast<float>(bassmodRate);

// Two, four and eight units: the phases, the long phases and the long scenes. Scaling by a power
// of two is exact in float, so these are the very floats of 3.664, 7.328 and 14.656.
constexpr float doubleTimeUnit = 2 * timeUnit;
constexpr float fourTimeUnits = 4 * timeUnit;
constexpr float eightTimeUnits = 8 * timeUnit;

// How long the finale holds the black screen before the demo ends, s.
constexpr float finaleBlackHold = 4.0f;

// Each scene's phases, scene 1 first: the limits, s, that the scene's phase clocks must pass, in
// order, as the very floats the scene compares them with. A phase ends in the first frame whose
// clock passes its limit, so the frames run a little longer than the limits add up to.
struct ScenePhases {
    float limits[4];
    int count;
};

constexpr ScenePhases scenePhases[10] = {
    {{timeUnit, fourTimeUnits, doubleTimeUnit, timeUnit}, 4},
    {{doubleTimeUnit, doubleTimeUnit, doubleTimeUnit, doubleTimeUnit}, 4},
    {{fourTimeUnits, fourTimeUnits}, 2},
    {{doubleTimeUnit, doubleTimeUnit, doubleTimeUnit, doubleTimeUnit}, 4},
    {{eightTimeUnits}, 1},
    {{doubleTimeUnit, doubleTimeUnit, doubleTimeUnit, doubleTimeUnit}, 4},
    {{timeUnit, timeUnit, timeUnit, timeUnit}, 4},
    {{fourTimeUnits}, 1},
    {{fourTimeUnits}, 1},
    {{timeUnit + doubleTimeUnit, timeUnit, finaleBlackHold}, 3}};

// A scene's nominal length, s: its phase limits added up in double.
constexpr double sceneLength(SceneId scene) {
    const ScenePhases& phases = scenePhases[scene - firstScene];
    double sum = 0.0;
    for (int phase = 0; phase < phases.count; ++phase)
        sum += phases.limits[phase];
    return sum;
}

// The scenes' nominal lengths added up: 121.248 s and a float's rounding above it.
constexpr double nominalDemoLength() {
    double sum = 0.0;
    for (SceneId scene = firstScene; scene < endOfDemo; ++scene)
        sum += sceneLength(scene);
    return sum;
}

// The cube wall's patterns: every quarter timeUnit, on a clock of its own, the wall turns to the
// next of its pages, and each time they come round to the first the frame is left blank.
constexpr int cubeWallPageCount = 4;

struct CubeWallPages {
    float clock = 0.0f;  // s since the last change of page
    int page = 0;        // 0 .. cubeWallPageCount - 1, the page shown
};

// Adds `step` (s) to the page clock and turns the page once it passes a quarter timeUnit.
// Returns true when the frame is left blank: the pages have come round to the first.
bool advanceCubeWallPages(CubeWallPages& pages, float step);

// The window's width and height in scene coordinates: its size in pixels as long as its view is
// the one it was made with (the demo's window, also after a resize), and 1280x720 for a larger
// off-screen target whose view keeps the scenes at 1280x720.
sf::Vector2f windowSizeInScene();

// Scales the filter picture by the beat and draws it: the last layer of every scene's frame.
void drawFilterOverlay();

// Draws a picture into DemoState.window, unless the timeline is being replayed without drawing.
void drawSprite(ImageSprite& picture);

// Advances a flip-book by this frame's time, then draws its current frame as drawSprite does.
void playSequence(FrameSequence& sequence);

// The 8-bit alpha of a float alpha: its integer part, truncated toward zero.
sf::Uint8 alphaByte(float alpha);

// Tints a picture white with the alpha byte of `alpha`.
void setWhiteAlpha(ImageSprite& picture, float alpha);

// Each scene's own state back to the values it starts from (see resetScenes).
void resetOpening();
void resetSlideShowOne();
void resetLeafSwirl();
void resetSlideShowTwo();
void resetGreetings();
void resetCubeWall();
void resetCredits();
void resetWallPan();
void resetRetro();
void resetFinale();

// A picture of DemoState and the direction it turns in: +1 counter-clockwise, -1 clockwise.
struct TurningPicture {
    ImageSprite* DemoRecord::*picture;
    float turnSign;
};

// A slide show: four flip-books of DemoState, each played for doubleTimeUnit.
using SlideTable = FrameSequence* DemoRecord::*[4];

struct SlideShow {
    float clock;  // s into the current slide
    int index;    // 0..3 the slide shown; 4 once the show is over
};

// One frame of a slide show: once the slide's clock passes doubleTimeUnit the next slide plays;
// after the fourth, `successor` is stored in DemoState.currentScene and nothing plays. Ends with
// the filter overlay.
void playSlideShow(SlideShow& show, const SlideTable& slides, SceneId successor);
