// What the scenes leave in their pictures at chosen frames of the timeline, and what the timing
// and drawing rules say it should be, worked out here frame by frame from the rules alone.
#pragma once

#include "scenes/demo_state.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

#include <map>
#include <string>
#include <vector>

constexpr float timelineStep = 1.0f / 60.0f;

// A frame of the timeline, counted from the first frame of its scene, and the beat pulse the
// test gives that frame (every other frame has none).
struct ChosenFrame {
    SceneId scene;
    int frameIntoScene;
    float beatPulse;
};

const std::vector<ChosenFrame>& chosenFrames();

// A sprite's values, rotation as the 1.x interface takes it (positive is counter-clockwise).
struct SpriteValues {
    sf::Vector2f position, origin, scale;
    float rotation;
    sf::Color colour;
};

// What a frame left behind: every picture of DemoState by its file name; flip-book indices and
// scales as "<base name>.index" and "<base name>.scale"; the model-view translation as
// "modelView.x", "modelView.y" and "modelView.z".
struct FrameValues {
    std::map<std::string, SpriteValues> sprites;
    std::map<std::string, float> numbers;
};

// Reads DemoState and the current model-view matrix.
FrameValues readFrameValues();

struct ExpectedSprite {
    ChosenFrame frame;
    std::string sprite;
    SpriteValues values;
};

struct ExpectedNumber {
    ChosenFrame frame;
    std::string name;
    float value;
};

// The values the rules give at every chosen frame.
std::vector<ExpectedSprite> expectedSprites();
std::vector<ExpectedNumber> expectedNumbers();

// The cube wall at a frame of scene 6: its phase clock (which turns the cubes and bobs the wall)
// and the page of stripes it shows.
struct CubeWallMoment {
    float phaseClock;
    int page;
};

CubeWallMoment cubeWallAt(int frameIntoScene);
