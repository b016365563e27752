// Window events as the main loop handles them: resizes set the viewport and keep the projection.
#include "driver/events.h"

#include "tests/support/gl_window.h"

#include <SFML/OpenGL.hpp>
#include <SFML/System/Sleep.hpp>

namespace {

class EventsTest : public GlWindowTest {
protected:
    void SetUp() override {
        GlWindowTest::SetUp();
        window.create(sf::VideoMode(1280, 720, 32), "velkor events", sf::Style::Resize,
                      sf::ContextSettings(24, 8, 0));
        glViewport(0, 0, 1280, 720);
    }

    // Waits until the window system has delivered the window's pending events.
    void settle() {
        for (int i = 0; i < 10; ++i)
            sf::sleep(sf::milliseconds(20));
    }
};

TEST_F(EventsTest, SeveralResizesLeaveTheLastViewportAndKeepTheProjection) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glScalef(2.0f, 3.0f, 4.0f);
    glMatrixMode(GL_MODELVIEW);
    settle();
    bool running = true;
    handleEvents(window, running);

    window.setSize(sf::Vector2u(800, 600));
    window.setSize(sf::Vector2u(640, 480));
    settle();
    handleEvents(window, running);

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], 640);
    EXPECT_EQ(viewport[3], 480);
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    EXPECT_EQ(projection[0], 2.0f);
    EXPECT_EQ(projection[5], 3.0f);
    EXPECT_TRUE(running);
}

}  // namespace
