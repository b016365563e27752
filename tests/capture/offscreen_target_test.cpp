// The off-screen target keeps the scenes in their 1280x720 coordinates at every size.
#include "driver/render_state.h"
#include "scenes/demo_state.h"
#include "scenes/scene_rules.h"
#include "tests/support/gl_window.h"
#include "tools/capture/capture.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/OpenGL.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using OffscreenTarget = GlWindowTest;

TEST_F(OffscreenTarget, ScenesSeeA1280By720WindowAtEverySize) {
    const sf::Vector2u sizes[] = {{1280, 720}, {1920, 1080}, {3840, 2160}};
    for (const sf::Vector2u size : sizes) {
        sf::RenderTexture target;
        ASSERT_TRUE(makeOffscreenTarget(target, size.x, size.y)) << size.x << "x" << size.y;
        DemoState.window = &target;
        EXPECT_EQ(windowSizeInScene(), sf::Vector2f(1280.0f, 720.0f)) << size.x << "x" << size.y;
    }
    DemoState.window = &window;
}

// The demo's window reports its own size, also after a resize has changed it.
TEST_F(OffscreenTarget, TheDemosWindowKeepsReportingItsPixelSize) {
    DemoState.window = &window;
    EXPECT_EQ(windowSizeInScene(), sf::Vector2f(1280.0f, 720.0f));
    window.setSize(sf::Vector2u(1600, 900));
    EXPECT_EQ(windowSizeInScene(), sf::Vector2f(1600.0f, 900.0f));
}

// The demo's 3D state, set for its 1280x720 window, fills a larger target once the viewport is
// fitted: a plane right in front of the eye covers the corner opposite the origin too.
TEST_F(OffscreenTarget, ThreeDimensionalDrawingFillsTheWholeTarget) {
    sf::RenderTexture target;
    ASSERT_TRUE(makeOffscreenTarget(target, 2560, 1440));
    setRenderState();
    fitViewportToTarget(target);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_TEXTURE_2D);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glColor3f(0.0f, 1.0f, 0.0f);
    glBegin(GL_QUADS);
    glVertex3f(-10.0f, -10.0f, -1.0f);
    glVertex3f(10.0f, -10.0f, -1.0f);
    glVertex3f(10.0f, 10.0f, -1.0f);
    glVertex3f(-10.0f, 10.0f, -1.0f);
    glEnd();
    std::vector<std::uint8_t> rgba;
    readFrame(target, rgba);
    for (const std::size_t pixel : {std::size_t{0}, std::size_t{2559}, std::size_t{2560} * 1439})
        EXPECT_EQ(rgba[pixel * 4 + 1], 255) << "pixel " << pixel;
}

// A frame is read top row first and opaque, whatever alpha the blending left behind.
TEST_F(OffscreenTarget, FramesAreReadTopRowFirstAndOpaque) {
    sf::RenderTexture target;
    ASSERT_TRUE(makeOffscreenTarget(target, 1920, 1080));
    target.clear(sf::Color(0, 0, 255, 10));
    sf::RectangleShape topBand(sf::Vector2f(1280.0f, 360.0f));
    topBand.setFillColor(sf::Color(255, 0, 0, 40));
    target.draw(topBand, sf::RenderStates(sf::BlendNone));
    std::vector<std::uint8_t> rgba;
    readFrame(target, rgba);
    ASSERT_EQ(rgba.size(), 1920u * 1080u * 4u);
    const auto pixel = [&rgba](unsigned x, unsigned y) {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 1920 + x) * 4];
        return sf::Color(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(pixel(10, 10), sf::Color(255, 0, 0, 255));
    EXPECT_EQ(pixel(1910, 539), sf::Color(255, 0, 0, 255));
    EXPECT_EQ(pixel(10, 541), sf::Color(0, 0, 255, 255));
    EXPECT_EQ(pixel(1910, 1070), sf::Color(0, 0, 255, 255));
}

// Frames read back through the pixel buffers come out in the order they were drawn, each with
// its own pixels although later frames were drawn over it before it was mapped, and turned top
// row first and opaque like a frame read at once. The last frames are taken after the drawing
// has stopped, as at the end of a run.
TEST_F(OffscreenTarget, QueuedReadBacksGiveEachFrameInOrderAsDrawn) {
    sf::RenderTexture target;
    ASSERT_TRUE(makeOffscreenTarget(target, 320, 180));
    ReadBack readBack;
    startReadBack(readBack, target);
    const auto shade = [](int frame) { return static_cast<std::uint8_t>(40 * frame + 10); };
    std::vector<int> framesTaken;
    std::vector<std::uint8_t> rgba;
    const auto takeOldest = [&] {
        int frame = -1;
        const FramePixels pixels = takeOldestFrame(readBack, frame);
        framesTaken.push_back(frame);
        if (pixels.bottomUp) {
            topDownOpaque(pixels, rgba);
            const std::uint8_t expected[] = {shade(frame), 0, 255, 255};
            EXPECT_TRUE(std::equal(expected, expected + 4, &rgba[(2 * 320 + 5) * 4])) << frame;
            EXPECT_EQ(rgba[(170 * 320 + 5) * 4 + 1], 255) << frame;  // the bottom band, green
        } else {
            ADD_FAILURE() << "frame " << frame << " could not be mapped";
        }
        releaseOldestFrame(readBack);
    };
    for (int frame = 0; frame < 5; ++frame) {
        target.clear(sf::Color(shade(frame), 0, 255, 30));
        sf::RectangleShape bottomBand(sf::Vector2f(1280.0f, 360.0f));
        bottomBand.setPosition(0.0f, 360.0f);
        bottomBand.setFillColor(sf::Color(0, 255, 0, 30));
        target.draw(bottomBand, sf::RenderStates(sf::BlendNone));
        queueFrameRead(readBack, target, frame);
        if (readBack.queued == framesInFlight)
            takeOldest();
    }
    while (readBack.queued > 0)
        takeOldest();
    endReadBack(readBack);
    EXPECT_EQ(framesTaken, (std::vector<int>{0, 1, 2, 3, 4}));
}

}  // namespace
