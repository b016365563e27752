// Rehearsal: the timeline started over and replayed to any frame, at a key press.
#include "driver/rehearsal.h"

#include "driver/demo_pictures.h"
#include "driver/end_signals.h"
#include "driver/events.h"
#include "driver/frame.h"
#include "driver/main_loop.h"
#include "driver/music.h"
#include "driver/render_state.h"
#include "driver/replay.h"
#include "driver/screen_fit.h"
#include "platform/bassmod.h"
#include "scenes/demo_state.h"
#include "scenes/scenes.h"
#include "scenes/tempo.h"
#include "sprites/sprites.h"

#include <SFML/OpenGL.hpp>
#include <SFML/System/Sleep.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

static constexpr float frameStep = 1.0f / static_cast<float>(replayFps);

std::string barLengthText() {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", barSeconds);
    return text;
}

// Sprites hold position, origin, scale, rotation and colour; flip-books their place in the play.
struct StartState {
    std::vector<std::pair<ImageSprite*, sf::Sprite>> sprites;
    std::vector<std::pair<FrameSequence*, FrameSequence>> sequences;
};

static StartState startState;

static void keepSprite(ImageSprite* picture) {
    if (picture)
        startState.sprites.push_back({picture, picture->sprite});
}

void keepStartState() {
    for (const DemoPicture& picture : demoPictures) {
        if (!picture.book) {
            keepSprite(DemoState.*picture.sprite);
            continue;
        }
        FrameSequence* sequence = DemoState.*picture.book;
        startState.sequences.push_back({sequence, *sequence});
        for (int i = 0; i < sequence->count; ++i)
            keepSprite(sequence->frames[i]);
    }
}

// Everything a run changes, as start-up left it; the viewport stays the scenes' target's.
static void startTimelineOver(sf::RenderWindow& window) {
    for (const auto& [picture, sprite] : startState.sprites)
        picture->sprite = sprite;
    for (const auto& [sequence, start] : startState.sequences)
        *sequence = start;
    resetScenes();
    setRenderState();
    const sf::Vector2u size = sceneTarget(window).getSize();
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    DemoState.frameDelta = 0.0f;
    DemoState.lastFrameTime = 0.0f;
    DemoState.currentScene = firstScene;
    DemoState.beatPulse = 0.0f;
    DemoState.demoTime = 0.0;
}

// Starts the timeline over, replays frames 0 .. frame - 1 and draws frame `frame` at the fixed
// step, as a capture does, with the music on the offline clock; the music is released after.
static void showFrame(sf::RenderWindow& window, FrameLog& frameLog, Hud* hud, int frame) {
    releaseMusic();
    startTimelineOver(window);
    startOfflineMusic();
    for (int replayed = 0; replayed < frame; ++replayed)
        if (!replayFrame(replayed, frameStep))
            break;
    const SceneId scene = DemoState.currentScene;
    stepFrame(frameStep, [&] {
        musicOfflineAdvanceTo((frame + 1) * static_cast<double>(frameStep), nullptr);
        presentFrame(window, frameLog, hud, scene);
    });
    releaseMusic();
}

// What the keys of one pass ask for.
struct KeyRequests {
    bool togglePause = false;
    int steps = 0;
    int bars = 0;        // forward; negative back
    bool home = false;
};

static void noteKey(KeyRequests& requests, sf::Keyboard::Key key) {
    if (key == sf::Keyboard::Space)
        requests.togglePause = !requests.togglePause;
    else if (key == sf::Keyboard::Right)
        requests.steps += 1;
    else if (key == sf::Keyboard::PageUp)
        requests.bars -= 1;
    else if (key == sf::Keyboard::PageDown)
        requests.bars += 1;
    else if (key == sf::Keyboard::Home) {
        requests.home = true;
        requests.bars = 0;
    }
}

// The frame of the 1/60 s grid whose picture is nearest to the one on screen, `seconds` on: where
// jumps and steps count from. A grid frame shows the demo after its step, so the one on screen
// at demo time T is the grid frame that ends nearest to T, however long the live frame that drew
// it took: counting from where that frame started would step back after a slow frame. Replayed
// times carry the float step's rounding, so they are rounded to the grid, not cut.
static int frameFrom(double seconds) {
    const double start = std::max(0.0, DemoState.demoTime - frameStep) + seconds;
    const int lastFrame = static_cast<int>(std::floor(nominalDemoSeconds * replayFps));
    return std::clamp(static_cast<int>(std::lround(start * replayFps)), 0, lastFrame);
}

// The live run goes on from the demo time: music there, clock from now.
static void playOn() {
    restartMusicAt(DemoState.demoTime);
    DemoState.clock.restart();
    DemoState.lastFrameTime = 0.0f;
}

static void jump(sf::RenderWindow& window, FrameLog& frameLog, Hud* hud,
                 const KeyRequests& requests) {
    const int frame = requests.home ? 0 : frameFrom(requests.bars * barSeconds);
    showFrame(window, frameLog, hud, frame);
    std::printf("at %.3f scene %d\n", frame * static_cast<double>(frameStep),
                DemoState.currentScene);
    std::fflush(stdout);
}

int runRehearsal(sf::RenderWindow& window, FrameLog& frameLog, Hud* hud) {
    bool running = true;
    bool paused = false;
    startFrameLog(frameLog);
    while (running) {
        KeyRequests requests;
        handleEvents(window, running, [&](sf::Keyboard::Key key) { noteKey(requests, key); });
        followWindowSize(window);
        if (caughtEndSignal())
            running = false;
        if (!running || DemoState.currentScene == endOfDemo)
            break;
        if (requests.togglePause) {
            paused = !paused;
            if (paused)
                releaseMusic();
        }
        if (requests.home || requests.bars != 0)
            jump(window, frameLog, hud, requests);
        else if (paused && requests.steps > 0)
            showFrame(window, frameLog, hud, frameFrom(0.0) + requests.steps);
        if (paused) {
            sf::sleep(sf::milliseconds(10));
            continue;
        }
        if (requests.togglePause || requests.home || requests.bars != 0)
            playOn();
        running = runLiveFrame(window, frameLog, hud, true);
    }
    return shutDown(window, frameLog);
}
