// Counting the pixels at which two pictures differ, for tests that hold a frame to a reference.
#pragma once

#include <SFML/Graphics/Image.hpp>

// The number of pixels at which the two images differ by more than `tolerance` in red, green or
// blue. Images of different sizes differ everywhere: the larger one's pixel count.
int pixelsThatDiffer(const sf::Image& first, const sf::Image& second, int tolerance);
