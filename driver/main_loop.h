// The real-time main loop: events, frame time, frame, present, beat pulse; then shutdown.
#pragma once

#include "driver/frame_log.h"
#include "driver/hud.h"

#include <SFML/Graphics/RenderWindow.hpp>

// Overlays, presents and logs the frame that `scene` just drew for `window` (into the window, or
// into its off-screen frame, which is then scaled onto it).
void presentFrame(sf::RenderWindow& window, FrameLog& frameLog, Hud* hud, SceneId scene);

// One frame on the clock: its time measured since the previous one, then the frame run, and
// presented unless `show` is false. Returns false when nothing was presented: the demo was over,
// or `show` was false.
bool runLiveFrame(sf::RenderWindow& window, FrameLog& frameLog, Hud* hud, bool show);

// Releases the music, closes the window and the frame log. Returns the program's exit status:
// 0, or 1 when the log could not be written, which is then reported.
int shutDown(sf::RenderWindow& window, FrameLog& frameLog);

// Runs frames until the demo ends or the viewer ends it (Escape, window closed, or SIGINT or
// SIGTERM once catchEndSignals has run), then releases the music and closes the window; each
// presented frame gets its line in `frameLog`, if it has a file, and the overlay of `hud`, if
// there is one. Returns the program's exit status: 0, or 1 when the log could not be written.
int runMainLoop(sf::RenderWindow& window, FrameLog& frameLog, Hud* hud);

// Draws the overlay over the frame that `scene` just drew, when there is one.
void overlayHud(Hud* hud, sf::RenderTarget& target, SceneId scene);
