// The real-time main loop and shutdown.
#include "driver/main_loop.h"

#include "driver/demo_state.h"
#include "driver/frame.h"
#include "driver/music.h"

#include <SFML/OpenGL.hpp>
#include <SFML/Window/Event.hpp>

// Drains every pending event, also after the viewer asked to stop.
static void handleEvents(sf::RenderWindow& window, bool& running) {
    sf::Event event;
    while (window.pollEvent(event)) {
        if (event.type == sf::Event::Closed)
            running = false;
        else if (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Escape)
            running = false;
        else if (event.type == sf::Event::Resized)
            glViewport(0, 0, static_cast<GLsizei>(event.size.width),
                       static_cast<GLsizei>(event.size.height));
    }
}

// The time between the two clock readings belongs to no frame.
static void measureFrameTime() {
    DemoState.frameDelta = DemoState.clock.getElapsedTime().asSeconds() - DemoState.lastFrameTime;
    DemoState.lastFrameTime = DemoState.clock.getElapsedTime().asSeconds();
}

int runMainLoop(sf::RenderWindow& window) {
    bool running = true;
    for (;;) {
        handleEvents(window, running);
        measureFrameTime();
        if (!renderFrame() || !running)
            break;
        window.display();
        updateBeatPulse();
    }
    releaseMusic();
    window.close();
    return 0;
}
