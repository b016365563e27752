// The real-time main loop and shutdown.
#include "driver/main_loop.h"

#include "driver/demo_state.h"
#include "driver/events.h"
#include "driver/frame.h"
#include "driver/music.h"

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
