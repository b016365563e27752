// Start-up on a hidden window, and frames read back, for tests that drive the timeline.
#include "tests/scenes/demo_run.h"

#include "driver/startup.h"

#include <SFML/OpenGL.hpp>
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <vector>

// The window is built on the first call only; every call hides it again, makes its context current
// and reruns start-up.
sf::RenderWindow& startDemoInHiddenWindow(const std::string& folder) {
    static sf::RenderWindow window(sf::VideoMode(1280, 720, 32), "velkor test", sf::Style::Titlebar,
                                   sf::ContextSettings(24, 8, 0));
    window.setVisible(false);
    window.setActive(true);
    std::filesystem::current_path(folder);
    testing::internal::CaptureStdout();
    loadDemo(window, [] {});
    // Reading the capture also ends it; the text itself is dropped.
    testing::internal::GetCapturedStdout();
    return window;
}

sf::Image readBackBuffer(const sf::RenderWindow& window) {
    const sf::Vector2u size = window.getSize();
    std::vector<sf::Uint8> rgba(static_cast<std::size_t>(size.x) * size.y * 4);
    glReadBuffer(GL_BACK);
    // Alignment 1 packs the rows tightly, matching the four bytes per pixel that the vector holds.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y), GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba.data());
    sf::Image image;
    image.create(size.x, size.y, rgba.data());
    // GL fills the rows bottom first; the flip puts the top row first.
    image.flipVertically();
    return image;
}

std::optional<sf::Color> plainColour(const sf::Image& image) {
    const sf::Vector2u size = image.getSize();
    const sf::Uint8* pixels = image.getPixelsPtr();
    // Only red, green and blue are compared with the first pixel's, so pixels that differ only in
    // alpha still count as one colour.
    for (std::size_t byte = 4; byte < static_cast<std::size_t>(size.x) * size.y * 4; byte += 4)
        if (pixels[byte] != pixels[0] || pixels[byte + 1] != pixels[1] ||
            pixels[byte + 2] != pixels[2])
            return std::nullopt;
    return sf::Color(pixels[0], pixels[1], pixels[2]);
}

