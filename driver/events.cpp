// Window events: close, Escape and resize.
#include "driver/events.h"

#include <SFML/OpenGL.hpp>
#include <SFML/Window/Event.hpp>

// Escape is tested before the otherKey branch, so the callback never receives Escape.
void handleEvents(sf::Window& window, bool& running,
                  const std::function<void(sf::Keyboard::Key)>& otherKey) {
    sf::Event event;
    // The loop keeps polling after running is cleared, so a close followed by other events in the
    // same batch still empties the queue; clearing the flag only tells the caller to stop.
    while (window.pollEvent(event)) {
        if (event.type == sf::Event::Closed)
            running = false;
        else if (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Escape)
            running = false;
        else if (event.type == sf::Event::KeyPressed && otherKey)
            otherKey(event.key.code);
        else if (event.type == sf::Event::Resized)
            glViewport(0, 0, static_cast<GLsizei>(event.size.width),
                       static_cast<GLsizei>(event.size.height));
    }
}
