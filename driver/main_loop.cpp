// The real-time main loop and shutdown.
#include "driver/main_loop.h"

#include "driver/events.h"
#include "driver/frame.h"
#include "driver/music.h"
#include "scenes/demo_state.h"

#include <cstdio>

// The time between the two clock readings belongs to no frame.
void measureFrameTime() {
    DemoState.frameDelta = DemoState.clock.getElapsedTime().asSeconds() - DemoState.lastFrameTime;
    DemoState.lastFrameTime = DemoState.clock.getElapsedTime().asSeconds();
}

void overlayHud(Hud* hud, sf::RenderTarget& target, SceneId scene) {
    if (!hud)
        return;
    noteHudFrameTime(*hud, DemoState.frameDelta);
    drawHud(*hud, target, scene);
}

int runMainLoop(sf::RenderWindow& window, FrameLog& frameLog, Hud* hud) {
    bool running = true;
    startFrameLog(frameLog);
    for (;;) {
        handleEvents(window, running);
        measureFrameTime();
        const SceneId scene = DemoState.currentScene;
        if (!renderFrame() || !running)
            break;
        overlayHud(hud, window, scene);
        window.display();
        logPresentedFrame(frameLog, scene);
        updateBeatPulse();
    }
    releaseMusic();
    window.close();
    const std::string logFailure = closeFrameLog(frameLog);
    if (logFailure.empty())
        return 0;
    std::fprintf(stderr, "velkor: %s\n", logFailure.c_str());
    return 1;
}
