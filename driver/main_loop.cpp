// The real-time main loop and shutdown.
#include "driver/main_loop.h"

#include "driver/end_signals.h"
#include "driver/events.h"
#include "driver/frame.h"
#include "driver/music.h"
#include "driver/screen_fit.h"
#include "scenes/demo_state.h"

#include <cstdio>

// Returns the time since the previous reading, kept in DemoState.lastFrameTime. The time between
// the two clock readings belongs to no frame.
static float measureFrameTime() {
    const float frameDelta =
        DemoState.clock.getElapsedTime().asSeconds() - DemoState.lastFrameTime;
    DemoState.lastFrameTime = DemoState.clock.getElapsedTime().asSeconds();
    return frameDelta;
}

void overlayHud(Hud* hud, sf::RenderTarget& target, SceneId scene) {
    if (!hud)
        return;
    // stepFrame sets DemoState.frameDelta before calling present, so this records the time of the
    // frame being shown.
    noteHudFrameTime(*hud, DemoState.frameDelta);
    drawHud(*hud, target, scene);
}

void presentFrame(sf::RenderWindow& window, FrameLog& frameLog, Hud* hud, SceneId scene) {
    // The overlay is drawn before presentScreen so it appears in the presented image; the log line
    // comes after, so its time runs from present to present.
    overlayHud(hud, sceneTarget(window), scene);
    presentScreen(window);
    logPresentedFrame(frameLog, scene);
}

bool runLiveFrame(sf::RenderWindow& window, FrameLog& frameLog, Hud* hud, bool show) {
    const float frameDelta = measureFrameTime();
    // The scene is read before stepFrame, whose routine may move currentScene on, so the log and
    // overlay name the scene that drew this frame.
    const SceneId scene = DemoState.currentScene;
    return stepFrame(
        frameDelta, [&] { presentFrame(window, frameLog, hud, scene); }, show);
}

int shutDown(sf::RenderWindow& window, FrameLog& frameLog) {
    // The frame log is closed last, so a failure to close it still decides the exit status after
    // the window is gone.
    releaseMusic();
    endScreenFit();
    window.close();
    const std::string logFailure = closeFrameLog(frameLog);
    if (logFailure.empty())
        return 0;
    std::fprintf(stderr, "velkor: %s\n", logFailure.c_str());
    return 1;
}

int runMainLoop(sf::RenderWindow& window, FrameLog& frameLog, Hud* hud) {
    bool running = true;
    startFrameLog(frameLog);
    for (;;) {
        handleEvents(window, running);
        followWindowSize(window);
        // A caught signal takes the same path as Escape: one more frame runs with show false, then
        // the loop shuts down.
        if (caughtEndSignal())
            running = false;
        if (!runLiveFrame(window, frameLog, hud, running))
            return shutDown(window, frameLog);
    }
}
