// The real-time main loop: events, frame time, frame, present, beat pulse; then shutdown.
#pragma once

#include "driver/frame_log.h"
#include "driver/hud.h"

#include <SFML/Graphics/RenderWindow.hpp>

// Reads the clock into DemoState.frameDelta and lastFrameTime.
void measureFrameTime();

// Runs frames until the demo ends or the viewer ends it (Escape, window closed), then releases
// the music and closes the window; each presented frame gets its line in `frameLog`, if it has a
// file, and the overlay of `hud`, if there is one. Returns the program's exit status: 0, or 1
// when the log could not be written.
int runMainLoop(sf::RenderWindow& window, FrameLog& frameLog, Hud* hud);

// Draws the overlay over the frame that `scene` just drew, when there is one.
void overlayHud(Hud* hud, sf::RenderTarget& target, SceneId scene);
