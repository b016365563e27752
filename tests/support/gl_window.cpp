// Hidden window fixture for tests that draw.
#include "tests/support/gl_window.h"

#include "scenes/demo_state.h"

#include <SFML/OpenGL.hpp>

void GlWindowTest::SetUp() {
    // The context has a 24-bit depth buffer, an 8-bit stencil buffer and no antialiasing.
    window.create(sf::VideoMode(1280, 720, 32), "velkor test", sf::Style::Titlebar,
                  sf::ContextSettings(24, 8, 0));
    window.setVisible(false);
    window.setActive(true);
    // The shared demo record is reset to defaults before it points at this window, so nothing from
    // an earlier test carries over. TearDown clears the pointer before closing the window.
    DemoState = DemoRecord();
    DemoState.window = &window;
}

void GlWindowTest::TearDown() {
    DemoState.window = nullptr;
    window.close();
}

sf::Color GlWindowTest::pixelAt(unsigned x, unsigned y) const {
    unsigned char rgba[4] = {};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom, so y is flipped: y 0 reads row 719 of the 720-row window.
    glReadPixels(static_cast<GLint>(x), static_cast<GLint>(window.getSize().y - 1 - y), 1, 1,
                 GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return sf::Color(rgba[0], rgba[1], rgba[2], rgba[3]);
}

std::vector<unsigned char> backBufferPixels() {
    std::vector<unsigned char> pixels(1280 * 720 * 4);
    glReadBuffer(GL_BACK);
    // With an alignment of 1, rows are packed at exactly 1280 * 4 bytes, which matches the
    // vector's size.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1280, 720, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

GLint glInteger(GLenum what) {
    GLint value = 0;
    glGetIntegerv(what, &value);
    return value;
}
