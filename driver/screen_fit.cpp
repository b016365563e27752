// Fullscreen on a screen that does not take the demo's 1280x720: the frame is drawn off-screen
// at 1280x720 and scaled onto the window.
#include "driver/screen_fit.h"

#include "scenes/demo_state.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/OpenGL.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

static const sf::Vector2u frameSize(1280, 720);

// The window whose frames are fitted, and its off-screen frame once it needs one.
static sf::RenderWindow* fittedWindow = nullptr;
static std::unique_ptr<sf::RenderTexture> offscreenFrame;

static void setSceneViewport() {
    glViewport(0, 0, static_cast<GLsizei>(frameSize.x), static_cast<GLsizei>(frameSize.y));
}

// The frame has the window's depth and stencil bits. Its context is the one the scenes' OpenGL
// state lives in from here on, so it is made active at once, before start-up sets that state.
// When no frame can be made, the scenes go on drawing into the window.
static void makeOffscreenFrame() {
    auto frame = std::make_unique<sf::RenderTexture>();
    if (!frame->create(frameSize.x, frameSize.y, sf::ContextSettings(24, 8, 0)) ||
        !frame->setActive(true))
        return;
    frame->setSmooth(true);
    offscreenFrame = std::move(frame);
    setSceneViewport();
    if (DemoState.window == fittedWindow)
        DemoState.window = offscreenFrame.get();
}

void fitScreen(sf::RenderWindow& window) {
    offscreenFrame.reset();
    fittedWindow = &window;
    if (window.getSize() != frameSize)
        makeOffscreenFrame();
}

void endScreenFit() {
    if (offscreenFrame && DemoState.window == offscreenFrame.get())
        DemoState.window = fittedWindow;
    offscreenFrame.reset();
    fittedWindow = nullptr;
}

sf::RenderTarget& sceneTarget(sf::RenderWindow& window) {
    if (&window == fittedWindow && offscreenFrame)
        return *offscreenFrame;
    return window;
}

void followWindowSize(sf::RenderWindow& window) {
    if (&window != fittedWindow)
        return;
    if (!offscreenFrame && window.getSize() != frameSize)
        makeOffscreenFrame();
    if (offscreenFrame) {
        offscreenFrame->setActive(true);
        setSceneViewport();
    }
}

// The whole frame at the largest scale that fits the window, centred on whole pixels.
static sf::Sprite fittedFrame(const sf::Texture& frame, sf::Vector2u window) {
    const float scale = std::min(static_cast<float>(window.x) / frameSize.x,
                                 static_cast<float>(window.y) / frameSize.y);
    sf::Sprite sprite(frame);
    sprite.setScale(scale, scale);
    sprite.setPosition(std::round((window.x - frameSize.x * scale) / 2.0f),
                       std::round((window.y - frameSize.y * scale) / 2.0f));
    return sprite;
}

// The frame is copied opaque: blending would darken it by the partial alpha that the scenes'
// blending leaves in it. The state guard keeps the scenes' clear colour, matrices, viewport and
// fog, which share the context with this draw.
static void drawFrameOnWindow(sf::RenderWindow& window) {
    offscreenFrame->display();
    window.setActive(true);
    window.pushGLStates();
    glDisable(GL_FOG);
    window.setView(sf::View(sf::FloatRect(0.0f, 0.0f, static_cast<float>(window.getSize().x),
                                          static_cast<float>(window.getSize().y))));
    window.clear(sf::Color::Black);
    window.draw(fittedFrame(offscreenFrame->getTexture(), window.getSize()),
                sf::RenderStates(sf::BlendNone));
    window.popGLStates();
}

void presentScreen(sf::RenderWindow& window) {
    const bool fitted = &window == fittedWindow && offscreenFrame;
    if (fitted)
        drawFrameOnWindow(window);
    window.display();
    if (fitted)
        offscreenFrame->setActive(true);
}
