// The off-screen target the capture renders into, and reading its frames back.
#include "tools/capture/capture.h"

#include <SFML/OpenGL.hpp>

#include <algorithm>

bool makeOffscreenTarget(sf::RenderTexture& target, unsigned width, unsigned height) {
    // The same depth and stencil bits as the demo's window.
    if (!target.create(width, height, sf::ContextSettings(24, 8, 0)))
        return false;
    if (!target.setActive(true))
        return false;
    target.setView(sf::View(sf::FloatRect(0.0f, 0.0f, 1280.0f, 720.0f)));
    return true;
}

void fitViewportToTarget(const sf::RenderTexture& target) {
    glViewport(0, 0, static_cast<GLsizei>(target.getSize().x),
               static_cast<GLsizei>(target.getSize().y));
}

void readFrame(sf::RenderTexture& target, std::vector<std::uint8_t>& rgba) {
    const unsigned width = target.getSize().x;
    const unsigned height = target.getSize().y;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * height);
    target.setActive(true);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA,
                 GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    for (unsigned row = 0; row < height; ++row)
        std::copy_n(bottomUp.data() + rowBytes * (height - 1 - row), rowBytes,
                    rgba.data() + rowBytes * row);
    // Blending leaves partial alpha in the frame buffer; a screen shows every pixel opaque.
    for (std::size_t alpha = 3; alpha < rgba.size(); alpha += 4)
        rgba[alpha] = 255;
}
