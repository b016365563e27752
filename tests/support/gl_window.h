// A hidden 1280x720 window with the demo's context settings, as DemoState.window, for GL tests,
// and reading back OpenGL state.
#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>
#include <gtest/gtest.h>

#include <vector>

class GlWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The colour of one pixel of the back buffer, (0, 0) at the top left as on screen.
    sf::Color pixelAt(unsigned x, unsigned y) const;

    sf::RenderWindow window;
};

// One integer of the current OpenGL state, as glGetIntegerv reads it.
GLint glInteger(GLenum what);

// The whole back buffer of the 1280x720 window, bottom row first, as RGBA.
std::vector<unsigned char> backBufferPixels();
