// The demo's start-up and frames run inside a test process, on a hidden window.
#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <optional>
#include <string>

// Opens a hidden 1280x720 window with the demo's context settings, runs start-up in `folder`
// with its standard output swallowed, and leaves the working directory there. The window lives
// for the rest of the process, as the demo's own does.
sf::RenderWindow& startDemoInHiddenWindow(const std::string& folder);

// The window's back buffer as an image, top row first.
sf::Image readBackBuffer(const sf::RenderWindow& window);

// The one colour that fills the whole image, if one does.
std::optional<sf::Color> plainColour(const sf::Image& image);
