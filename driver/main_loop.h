// The real-time main loop: events, frame time, frame, present, beat pulse; then shutdown.
#pragma once

#include "driver/frame_log.h"

#include <SFML/Graphics/RenderWindow.hpp>

// Reads the clock into DemoState.frameDelta and lastFrameTime.
void measureFrameTime();

// Runs frames until the demo ends or the viewer ends it (Escape, window closed), then releases
// the music and closes the window; each presented frame gets its line in `frameLog`, if it has a
// file. Returns the program's exit status: 0, or 1 when the log could not be written.
int runMainLoop(sf::RenderWindow& window, FrameLog& frameLog);
