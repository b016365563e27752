// The one program-wide record that the driver and the scenes share.
#pragma once

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Clock.hpp>

struct ImageSprite;
struct FrameSequence;
struct GlmModel;

// 1 to 10 select a scene routine; 11 ends the demo; any other value runs nothing.
using SceneId = int;

constexpr SceneId firstScene = 1;
constexpr SceneId endOfDemo = 11;

// Every field says who writes it. The rehearsal (driver/rehearsal.cpp) also puts the timing
// fields, the scene and the pulse back to their start values when it starts the timeline over.
struct DemoRecord {
    // The surface every scene draws into, set by start-up (loadDemo) to the target it is given:
    // the demo's window, or the capture tool's off-screen texture. Only the frame's caller
    // presents it.
    sf::RenderTarget* window = nullptr;
    // Real time since the frames began, read in float seconds: restarted by the entry point
    // once the music has started, and by the rehearsal when the live run goes on after a jump.
    sf::Clock clock;
    // s, the time the current frame advances the scenes by: the clock's advance since the
    // previous frame in a live run, the fixed step in a replay or a capture. Written by the frame
    // body (stepFrame, driver/frame.cpp); read by the scenes, the flip-books, the beat pulse and
    // the overlay.
    float frameDelta = 0.0f;
    // s, the clock reading taken for the previous live frame; written by the live frame
    // (driver/main_loop.cpp).
    float lastFrameTime = 0.0f;
    SceneId currentScene = firstScene;  // written only by the scene routines
    // 0..1, 1 on every fourth row of the music, then falling; written by the music code
    // (updateBeatPulse, driver/music.cpp) after each frame presented or replayed.
    float beatPulse = 0.0f;
    // s, the timeline's time after the last frame run: the sum of every frameDelta the scenes
    // have seen, replayed or live; written by the frame body (renderFrame, driver/frame.cpp).
    double demoTime = 0.0;
    // False while the timeline is replayed: the scenes advance their state and set their OpenGL
    // state as ever, but the frame's clear, the sprites, the model and the cubes are not drawn.
    // Written only by the replay (driver/replay.cpp).
    bool drawing = true;

    // Pictures, made once by start-up from the files driver/demo_pictures.h names, and never
    // released; each with the scenes that show it.
    ImageSprite* leafSprite = nullptr;            // scenes 3, 6
    ImageSprite* greetsSprite = nullptr;          // scene 5
    ImageSprite* weedBackgroundSprite = nullptr;  // scene 5
    ImageSprite* logoSprite = nullptr;            // scene 1
    ImageSprite* bongSprite = nullptr;            // scene 6
    ImageSprite* credit1Sprite = nullptr;         // scene 7
    ImageSprite* credit2Sprite = nullptr;         // scene 7
    ImageSprite* credit3Sprite = nullptr;         // scene 7
    ImageSprite* credit4Sprite = nullptr;         // scene 7
    ImageSprite* crossSprite = nullptr;           // scene 7
    ImageSprite* wallSprite = nullptr;            // scene 8
    ImageSprite* loadingSprite = nullptr;         // loading screen only
    ImageSprite* shopSprite = nullptr;            // scenes 1, 3
    ImageSprite* dudeSprite = nullptr;            // scenes 3, 6
    ImageSprite* blackScreenSprite = nullptr;     // scenes 1, 6, 7, 9, 10
    ImageSprite* filterSprite = nullptr;          // every scene

    // Models, read and prepared by start-up; only scene 1 draws one.
    GlmModel* zarnekModel = nullptr;
    GlmModel* velkorfagelnModel = nullptr;

    // Flip-books, loaded by start-up from the files driver/demo_pictures.h names, and never
    // released; each with the scenes that play it.
    FrameSequence* horaSequence = nullptr;       // scene 10
    FrameSequence* retroSequence = nullptr;      // scene 9
    FrameSequence* weed1Sequence = nullptr;      // scene 4
    FrameSequence* weed2Sequence = nullptr;      // scene 4
    FrameSequence* weed3Sequence = nullptr;      // scenes 4, 7
    FrameSequence* gruntSequence = nullptr;      // scene 2
    FrameSequence* ankan2Sequence = nullptr;     // scene 2
    FrameSequence* topatisenSequence = nullptr;  // scene 2
    FrameSequence* morvaSequence = nullptr;      // scenes 2, 6
    FrameSequence* pvnSequence = nullptr;        // scene 4
};

extern DemoRecord DemoState;
