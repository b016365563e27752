// Start-up: the window's render state and every asset, loaded in a fixed order.
#pragma once

#include <SFML/Graphics/RenderTarget.hpp>

#include <functional>

extern const char* const windowTitle;

// Starts decoding every picture of start-up on a second thread, in load order, so that loadDemo
// finds them decoded; call it before making the window, whose creation it then overlaps. Without
// it loadDemo decodes each picture itself. Prints nothing.
void startDecodingPictures();

// Runs start-up from the first picture to "generic data loaded", on `target`, whose OpenGL
// context is active; `present` shows the loading screen. Ends the program with status 1 when a
// model or material file cannot be read. The caller starts the music and the clock.
void loadDemo(sf::RenderTarget& target, const std::function<void()>& present);
