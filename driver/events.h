// The window's events as the demo answers them.
#pragma once

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Window.hpp>

#include <functional>

// Takes every pending event: closing the window or pressing Escape clears `running`, a resize
// sets the OpenGL viewport to the new size (the projection keeps its aspect), any other key
// pressed goes to `otherKey` when there is one, anything else is ignored. Drains the queue
// completely, also after `running` was cleared.
void handleEvents(sf::Window& window, bool& running,
                  const std::function<void(sf::Keyboard::Key)>& otherKey = nullptr);
