// A window that is not 1280x720 gets a 1280x720 off-screen frame for the scenes; presenting it
// (scaled onto the window) and the window's resizes leave the scenes' OpenGL state as they set it.
#define GL_GLEXT_PROTOTYPES
#include "driver/render_state.h"
#include "driver/screen_fit.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>
#include <gtest/gtest.h>

#include <array>

namespace {

// What the scenes rely on from one frame to the next.
struct SceneState {
    std::array<GLfloat, 4> clearColour;
    std::array<GLint, 4> viewport;
    std::array<GLfloat, 16> projection;
    std::array<GLfloat, 16> modelview;
    GLboolean fog, depthTest, lighting;
    GLint framebuffer;  // the frame the scenes draw into
};

bool operator==(const SceneState& a, const SceneState& b) {
    return a.clearColour == b.clearColour && a.viewport == b.viewport &&
           a.projection == b.projection && a.modelview == b.modelview && a.fog == b.fog &&
           a.depthTest == b.depthTest && a.lighting == b.lighting && a.framebuffer == b.framebuffer;
}

SceneState sceneState() {
    SceneState state{};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, state.clearColour.data());
    glGetIntegerv(GL_VIEWPORT, state.viewport.data());
    glGetFloatv(GL_PROJECTION_MATRIX, state.projection.data());
    glGetFloatv(GL_MODELVIEW_MATRIX, state.modelview.data());
    state.fog = glIsEnabled(GL_FOG);
    state.depthTest = glIsEnabled(GL_DEPTH_TEST);
    state.lighting = glIsEnabled(GL_LIGHTING);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &state.framebuffer);
    return state;
}

TEST(ScreenFit, TheScenesKeepTheirFrameAndStateAcrossPresentsAndResizes) {
    sf::RenderWindow window(sf::VideoMode(640, 480, 32), "velkor test", sf::Style::Titlebar,
                            sf::ContextSettings(24, 8, 0));
    window.setVisible(false);
    window.setActive(true);
    fitScreen(window);
    sf::RenderTarget& frame = sceneTarget(window);
    ASSERT_NE(&frame, static_cast<sf::RenderTarget*>(&window));
    EXPECT_EQ(frame.getSize(), sf::Vector2u(1280, 720));

    setRenderState();
    // A clear colour of a scene's own, as the scenes leave for the next frame.
    glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(1.0f, 2.0f, -3.0f);
    const SceneState before = sceneState();
    EXPECT_NE(before.framebuffer, 0) << "the scenes draw into the window";
    EXPECT_EQ(before.viewport, (std::array<GLint, 4>{0, 0, 1280, 720}));

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    presentScreen(window);
    EXPECT_TRUE(sceneState() == before) << "a present changed the scenes' state";

    // A resize sets the viewport to the window's size, as the events do; the scenes keep theirs.
    glViewport(0, 0, 800, 600);
    followWindowSize(window);
    EXPECT_TRUE(sceneState() == before) << "a resize changed the scenes' state";
    endScreenFit();
    EXPECT_EQ(&sceneTarget(window), static_cast<sf::RenderTarget*>(&window));
}

// A window of the demo's size is drawn into directly, with nothing copied.
TEST(ScreenFit, AWindowOfTheDemosSizeIsDrawnIntoDirectly) {
    sf::RenderWindow window(sf::VideoMode(1280, 720, 32), "velkor test", sf::Style::Titlebar,
                            sf::ContextSettings(24, 8, 0));
    window.setVisible(false);
    window.setActive(true);
    fitScreen(window);
    EXPECT_EQ(&sceneTarget(window), static_cast<sf::RenderTarget*>(&window));
    GLint framebuffer = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    EXPECT_EQ(framebuffer, 0);
}

}  // namespace
