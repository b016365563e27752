// The window's events as the demo answers them.
#pragma once

#include <SFML/Window/Window.hpp>

// Takes every pending event: closing the window or pressing Escape clears `running`, a resize
// sets the OpenGL viewport to the new size (the projection keeps its aspect), anything else is
// ignored. Drains the queue completely, also after `running` was cleared.
void handleEvents(sf::Window& window, bool& running);
