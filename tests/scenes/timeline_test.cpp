// The whole timeline, driven once at a fixed step of 1/60 s, with frames read back as it goes.
// Frames whose pixels no case reads are replayed without drawing, as --from does: the scenes
// advance the same way (the capture's replay test compares the two).
#include "driver/frame.h"
#include "driver/replay.h"
#include "scenes/demo_state.h"
#include "scenes/scene_rules.h"
#include "sprites/sprites.h"
#include "tests/scenes/demo_run.h"
#include "tests/scenes/scene_values.h"
#include "tests/support/demo_frames.h"
#include "tests/support/image_difference.h"

#include <GL/glut.h>
#include <SFML/OpenGL.hpp>
#include <SFML/System/Vector3.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// The scenes compare their clocks with lengths derived from timeUnit: these are the very floats
// of the decimals, so every comparison is the same as with the decimals written out.
static_assert(timeUnit == 1.832f && doubleTimeUnit == 3.664f);
static_assert(4 * timeUnit == 7.328f && fourTimeUnits == 7.328f);
static_assert(8 * timeUnit == 14.656f && eightTimeUnits == 14.656f);

constexpr float frameStep = 1.0f / 60.0f;
constexpr int frameLimit = 10000;  // far beyond the demo's length; stops a timeline that hangs
constexpr int beatFrameIntoRetro = 120;

// One cube of the wall, between the screen's middle and its left edge, away from the picture in
// front, seen off the beat. Its neighbours' centres are about 42 pixels away and their turned
// corners reach about 20 pixels towards it.
constexpr int cubeWallFrame = 250;
constexpr int cubeRow = 4, cubeColumn = 8;
constexpr int cubeBox = 16;  // pixels each way around the cube's centre

const sf::Color grey(128, 128, 128);
const sf::Color black(0, 0, 0);

struct TimelineRun {
    std::vector<SceneId> sceneOfFrame;  // the scene whose routine drew each frame
    int framesPresented = 0;
    std::map<int, sf::Color> plainFramesOfScenes6And10;  // frame index -> its one colour
    sf::Image firstFrame, firstFrameReference;
    sf::Image wallPanFirstFrame, wallPanReference;
    sf::Image retroBeatFrame, retroBeatReference, retroNaturalSizeReference;
    std::map<std::pair<SceneId, int>, FrameValues> valuesAtChosenFrames;
    sf::Image cubeFrame, cubeReference;
    sf::Vector2i cubeCentre;
};

// Draws a texture as a fresh sprite, so that a reference frame owes nothing to the scenes' sprites.
void drawTexture(sf::RenderWindow& window, const sf::Texture& texture, sf::Vector2f origin,
                 sf::Vector2f position, float scale) {
    sf::Sprite sprite(texture);
    sprite.setOrigin(origin);
    sprite.setPosition(position);
    sprite.setScale(scale, scale);
    window.pushGLStates();
    window.draw(sprite);
    window.popGLStates();
}

sf::Vector2f middleOf(const sf::Texture& texture) {
    return sf::Vector2f(static_cast<float>(texture.getSize().x / 2),
                        static_cast<float>(texture.getSize().y / 2));
}

void drawCentred(sf::RenderWindow& window, const ImageSprite& picture, float scale) {
    drawTexture(window, picture.texture, middleOf(picture.texture), sf::Vector2f(640, 360), scale);
}

// The filter overlay over the screen cleared to `background`, at the beat's scale.
sf::Image filterOnly(sf::RenderWindow& window, sf::Color background) {
    window.clear(background);
    drawCentred(window, *DemoState.filterSprite, 1.0f + 0.25f * DemoState.beatPulse);
    return readBackBuffer(window);
}

// The black screen, the current retro frame at `scale` and the filter overlay, on grey.
sf::Image retroReference(sf::RenderWindow& window, float scale) {
    window.clear(grey);
    drawCentred(window, *DemoState.blackScreenSprite, 1.0f);
    drawCentred(window, *DemoState.retroSequence->current, scale);
    drawCentred(window, *DemoState.filterSprite, 1.0f + 0.25f * DemoState.beatPulse);
    return readBackBuffer(window);
}

sf::Image wallReference(sf::RenderWindow& window) {
    window.clear(grey);
    drawTexture(window, DemoState.wallSprite->texture, sf::Vector2f(0, 0), sf::Vector2f(0, 0),
                1.0f);
    drawCentred(window, *DemoState.filterSprite, 1.0f + 0.25f * DemoState.beatPulse);
    return readBackBuffer(window);
}

// The cube of row r and column c, in eye space: the wall's corner, its bob, then half a unit per
// row up from the bottom and per column to the right.
sf::Vector3f cubeCentreInEye(int row, int column, float phaseClock) {
    return sf::Vector3f(-8.25f + 0.5f * static_cast<float>(column + 1),
                        -4.25f + 0.5f * static_cast<float>(16 - row),
                        -4.5f + 0.5f * std::sin(phaseClock));
}

// Where a point in eye space lands on the 1280x720 screen through the 90 degree projection.
sf::Vector2i onScreen(sf::Vector3f eye) {
    const float x = eye.x * (720.0f / 1280.0f) / -eye.z, y = eye.y / -eye.z;
    return sf::Vector2i(static_cast<int>(640.0f * (1.0f + x)),
                        static_cast<int>(360.0f * (1.0f - y)));
}

// The one cube drawn alone with the render state the frame left, turned 50 degrees a second of
// the phase clock about (1, 1, 1), white or dark after its page's stripes, its edge swelling by
// the beat; then the filter overlay. The screen is cleared without touching the texture binding.
sf::Image cubeReference(sf::RenderWindow& window, const CubeWallMoment& wall) {
    glClearColor(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const bool dark[4] = {cubeRow % 2 == 1, cubeRow % 2 == 0, cubeColumn % 2 == 1,
                          cubeColumn % 2 == 0};
    const GLfloat darkGrey[] = {0.25f, 0.25f, 0.25f, 1.0f}, white[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const sf::Vector3f at = cubeCentreInEye(cubeRow, cubeColumn, wall.phaseClock);
    glLoadIdentity();
    glTranslatef(-8.25f, -4.25f, -4.5f);
    glTranslatef(0.0f, 0.0f, 0.5f * std::sin(wall.phaseClock));
    glTranslatef(at.x + 8.25f, at.y + 4.25f, 0.0f);
    glRotatef(50.0f * wall.phaseClock, 1.0f, 1.0f, 1.0f);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, dark[wall.page] ? darkGrey : white);
    glutSolidCube(0.25f + 0.25f * DemoState.beatPulse);
    drawCentred(window, *DemoState.filterSprite, 1.0f + 0.25f * DemoState.beatPulse);
    return readBackBuffer(window);
}

sf::Image boxAround(const sf::Image& frame, sf::Vector2i centre) {
    sf::Image box;
    box.create(2 * cubeBox, 2 * cubeBox);
    box.copy(frame, 0, 0, sf::IntRect(centre.x - cubeBox, centre.y - cubeBox, 2 * cubeBox,
                                      2 * cubeBox));
    return box;
}

// Reads the frame the scene drew, before it is presented; reference frames are drawn over it
// afterwards, which the next frame's clear wipes out.
void inspectFrame(sf::RenderWindow& window, TimelineRun& run, SceneId scene, int frame,
                  int retroBeatFrame) {
    run.framesPresented += 1;
    const bool firstOfScene = frame == 0 || run.sceneOfFrame[frame - 1] != scene;
    if (frame == 0) {
        run.firstFrame = readBackBuffer(window);
        run.firstFrameReference = filterOnly(window, black);
    } else if (scene == 6 || scene == 10) {
        if (std::optional<sf::Color> colour = plainColour(readBackBuffer(window)))
            run.plainFramesOfScenes6And10[frame] = *colour;
    } else if (scene == 8 && firstOfScene) {
        run.wallPanFirstFrame = readBackBuffer(window);
        run.wallPanReference = wallReference(window);
    } else if (scene == 9 && frame == retroBeatFrame) {
        run.retroBeatFrame = readBackBuffer(window);
        run.retroBeatReference = retroReference(window, 1.25f);
        run.retroNaturalSizeReference = retroReference(window, 1.0f);
    }
}

bool pixelsRead(const TimelineRun& run, SceneId scene, int frame, int retroBeatFrame) {
    const bool firstOfScene = frame == 0 || run.sceneOfFrame[frame - 1] != scene;
    return frame == 0 || scene == 6 || scene == 10 || (scene == 8 && firstOfScene) ||
           frame == retroBeatFrame;
}

TimelineRun driveTimeline() {
    sf::RenderWindow& window = startDemoInHiddenWindow(VELKOR_DATA_DIR);
    TimelineRun run;
    int retroBeatFrame = -1;
    int sceneStart = 0;
    for (int frame = 0; frame < frameLimit; ++frame) {
        const SceneId scene = DemoState.currentScene;
        if (frame > 0 && scene != run.sceneOfFrame.back())
            sceneStart = frame;
        if (scene == 9 && retroBeatFrame < 0)
            retroBeatFrame = frame + beatFrameIntoRetro;
        if (frame == retroBeatFrame)
            DemoState.beatPulse = 1.0f;
        const auto chosen = std::find_if(
            chosenFrames().begin(), chosenFrames().end(), [&](const ChosenFrame& at) {
                return at.scene == scene && at.frameIntoScene == frame - sceneStart;
            });
        if (chosen != chosenFrames().end())
            DemoState.beatPulse = chosen->beatPulse;
        if (scene != endOfDemo)
            run.sceneOfFrame.push_back(scene);
        // Presenting is reading back: a hidden window has nobody to show its frames to.
        const bool isChosen = chosen != chosenFrames().end();
        bool presented = false;
        if (isChosen || pixelsRead(run, scene, frame, retroBeatFrame)) {
            presented = stepFrame(frameStep, [&] {
                if (isChosen)
                    run.valuesAtChosenFrames[{scene, frame - sceneStart}] = readFrameValues();
                inspectFrame(window, run, scene, frame, retroBeatFrame);
                if (scene == 6 && frame - sceneStart == cubeWallFrame) {
                    const CubeWallMoment wall = cubeWallAt(cubeWallFrame);
                    run.cubeCentre =
                        onScreen(cubeCentreInEye(cubeRow, cubeColumn, wall.phaseClock));
                    run.cubeFrame = boxAround(readBackBuffer(window), run.cubeCentre);
                    run.cubeReference = boxAround(cubeReference(window, wall), run.cubeCentre);
                }
            });
        } else {
            presented = replayFrame(frame, frameStep);
            run.framesPresented += presented ? 1 : 0;
        }
        DemoState.beatPulse = 0.0f;
        if (!presented)
            break;
    }
    return run;
}

const TimelineRun& timeline() {
    static const TimelineRun run = driveTimeline();
    return run;
}

int firstFrameOf(SceneId scene) {
    const std::vector<SceneId>& scenes = timeline().sceneOfFrame;
    return static_cast<int>(std::find(scenes.begin(), scenes.end(), scene) - scenes.begin());
}

TEST(Timeline, ScenesFollowInOrderAtTheirFramesAndTheDemoEnds) {
    const std::vector<SceneId>& scenes = timeline().sceneOfFrame;
    EXPECT_EQ(timeline().framesPresented, framesAt60Fps);
    ASSERT_EQ(scenes.size(), static_cast<std::size_t>(framesAt60Fps));
    const int expectedFirstFrames[] = {0, 881, 1761, 2641, 3521, 4401, 5281, 5721, 6161, 6601};
    std::vector<int> changes;
    for (std::size_t frame = 0; frame < scenes.size(); ++frame)
        if (frame == 0 || scenes[frame] != scenes[frame - 1]) {
            EXPECT_EQ(scenes[frame], static_cast<SceneId>(changes.size()) + 1) << frame;
            changes.push_back(static_cast<int>(frame));
        }
    EXPECT_EQ(changes,
              std::vector<int>(std::begin(expectedFirstFrames), std::end(expectedFirstFrames)));
    EXPECT_EQ(DemoState.currentScene, endOfDemo);
}

// An independent model of the wall's pages: the page clock passes a quarter of the time unit
// every 28 frames; every fourth page change leaves the frame blank, showing only the grey the main
// loop clears to.
TEST(Timeline, CubeWallLeavesEveryFourthPageChangeBlankGrey) {
    std::vector<int> expectedBlank;
    float pageClock = 0.0f;
    int pageChanges = 0;
    for (int frame = firstFrameOf(6); frame < firstFrameOf(7); ++frame) {
        pageClock += frameStep;
        if (pageClock > timeUnit * 0.25f) {
            pageClock = 0.0f;
            if (++pageChanges % 4 == 0)
                expectedBlank.push_back(frame);
        }
    }
    ASSERT_EQ(expectedBlank.size(), 7u);

    std::vector<int> plainGrey;
    for (const auto& [frame, colour] : timeline().plainFramesOfScenes6And10)
        if (frame < firstFrameOf(7)) {
            EXPECT_EQ(colour, grey) << frame;
            plainGrey.push_back(frame);
        }
    EXPECT_EQ(plainGrey, expectedBlank);
}

TEST(Timeline, FirstFrameShowsOnlyTheFilterOverBlack) {
    EXPECT_EQ(pixelsThatDiffer(timeline().firstFrame, timeline().firstFrameReference, 0), 0);
}

TEST(Timeline, FinaleEndsOnFourSecondsOfBlack) {
    const int lastFrame = static_cast<int>(timeline().sceneOfFrame.size()) - 1;
    const std::map<int, sf::Color>& plain = timeline().plainFramesOfScenes6And10;
    for (int frame = lastFrame - 239; frame <= lastFrame; ++frame) {
        const auto found = plain.find(frame);
        ASSERT_NE(found, plain.end()) << "frame " << frame << " is not plain";
        EXPECT_EQ(found->second, black) << frame;
    }
    EXPECT_EQ(plain.count(firstFrameOf(10)), 0u);
}

TEST(Timeline, WallPanShowsThePictureFromTheScreensLeftEdgeOnItsFirstFrame) {
    EXPECT_EQ(pixelsThatDiffer(timeline().wallPanFirstFrame, timeline().wallPanReference, 0), 0);
}

TEST(Timeline, RetroFrameSwellsByAQuarterOnTheBeat) {
    const TimelineRun& run = timeline();
    EXPECT_EQ(pixelsThatDiffer(run.retroBeatFrame, run.retroBeatReference, 0), 0);
    EXPECT_GT(pixelsThatDiffer(run.retroBeatFrame, run.retroNaturalSizeReference, 0), 0);
}

// Angles that differ by whole turns are the same rotation.
float turnDifference(float a, float b) { return std::remainder(a - b, 360.0f); }

std::string frameName(const ChosenFrame& at) {
    return "scene " + std::to_string(at.scene) + " frame " + std::to_string(at.frameIntoScene);
}

// Position, origin, scale, rotation and colour of the pictures, flip-book entries and scales,
// and the model-view translation the 3D scenes leave, as the rules give them.
TEST(Timeline, ChosenFramesLeaveTheSpriteValuesTheRulesGive) {
    const auto& values = timeline().valuesAtChosenFrames;
    ASSERT_EQ(values.size(), chosenFrames().size());
    const float tolerance = 1e-3f;
    for (const ExpectedSprite& expected : expectedSprites()) {
        SCOPED_TRACE(frameName(expected.frame) + ", " + expected.sprite);
        const FrameValues& frame =
            values.at({expected.frame.scene, expected.frame.frameIntoScene});
        const SpriteValues& actual = frame.sprites.at(expected.sprite);
        EXPECT_NEAR(actual.position.x, expected.values.position.x, tolerance);
        EXPECT_NEAR(actual.position.y, expected.values.position.y, tolerance);
        EXPECT_EQ(actual.origin, expected.values.origin);
        EXPECT_NEAR(actual.scale.x, expected.values.scale.x, tolerance);
        EXPECT_NEAR(actual.scale.y, expected.values.scale.y, tolerance);
        EXPECT_NEAR(turnDifference(actual.rotation, expected.values.rotation), 0.0f, tolerance)
            << actual.rotation << " degrees, expected " << expected.values.rotation;
        EXPECT_EQ(actual.colour, expected.values.colour);
    }
    for (const ExpectedNumber& expected : expectedNumbers()) {
        SCOPED_TRACE(frameName(expected.frame) + ", " + expected.name);
        EXPECT_NEAR(values.at({expected.frame.scene, expected.frame.frameIntoScene})
                        .numbers.at(expected.name),
                    expected.value, tolerance);
    }
}

// The cubes' turn cannot be read back: one cube of the frame is compared with the same cube
// drawn alone from the rules.
TEST(Timeline, ACubeOfTheWallTurnsAsTheRulesSay) {
    const TimelineRun& run = timeline();
    ASSERT_EQ(run.cubeFrame.getSize(), sf::Vector2u(2 * cubeBox, 2 * cubeBox));
    const std::optional<sf::Color> plain = plainColour(run.cubeReference);
    EXPECT_FALSE(plain) << "the reference shows no cube at " << run.cubeCentre.x << ", "
                        << run.cubeCentre.y;
    EXPECT_EQ(pixelsThatDiffer(run.cubeFrame, run.cubeReference, 2), 0);
}

}  // namespace
