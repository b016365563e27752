// The real-time main loop: events, frame time, frame, present, beat pulse; then shutdown.
#pragma once

#include <SFML/Graphics/RenderWindow.hpp>

// Runs frames until the demo ends or the viewer ends it (Escape, window closed), then releases
// the music and closes the window. Returns the program's exit status, 0.
int runMainLoop(sf::RenderWindow& window);
